# The temperature correction of an alcoholometer reading.
target_sources(distill PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TemperatureCorrection.cpp ${CMAKE_CURRENT_LIST_DIR}/TemperatureCorrection.h
)
target_link_libraries(distill PUBLIC alcoholometry)
