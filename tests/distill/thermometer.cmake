# The still's thermometer computations, without a window.
ferlund_add_test(thermometer_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ThermometerTests.cpp ${CMAKE_CURRENT_LIST_DIR}/ThermometerCases.h
  LIBS distill)
