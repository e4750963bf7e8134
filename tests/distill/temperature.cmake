# The temperature correction computation, without a window.
ferlund_add_test(temperature_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TemperatureTests.cpp ${CMAKE_CURRENT_LIST_DIR}/TemperatureCases.h
  LIBS distill)
