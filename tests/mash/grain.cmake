# The grain mash calculation on its own.
ferlund_add_test(grain_mash_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/GrainMashTests.cpp LIBS mash)
