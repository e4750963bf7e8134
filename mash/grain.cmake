# The grain mash recipe (the calculator BrZerno and its settings Nastroyka_1).
target_sources(mash PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GrainMash.cpp ${CMAKE_CURRENT_LIST_DIR}/GrainMash.h)
