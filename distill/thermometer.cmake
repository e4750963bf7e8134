# The still's thermometers: strengths from a boiling temperature and back, at a pressure.
target_sources(distill PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StillThermometer.cpp ${CMAKE_CURRENT_LIST_DIR}/StillThermometer.h
)
target_link_libraries(distill PUBLIC boiling)
