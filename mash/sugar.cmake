# The sugar mash recipe and its yield (the calculator BrKalkuljtor and its settings Nastroyka).
target_sources(mash PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SugarMash.cpp ${CMAKE_CURRENT_LIST_DIR}/SugarMash.h)
