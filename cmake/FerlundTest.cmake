# What every test runs under; LeakSanitizer skips only the leaks that tests/lsan.supp names.
# A save that the settings directory refuses goes to the user's own settings, and the journal
# keeps its autosave copies and window state in the user's state directory: in a test, never the
# real home's, whatever the test forgets to set.
# intercept_tls_get_addr=0: GCC 12's sanitizer runtime takes a thread-local block that malloc
# happened to place 16 bytes into a page for the header glibc 2.19 put there, and reads the
# two words before it as the block's bounds. The database engine's threads hit that on every
# run; when one of them is still ending as the process exits, LeakSanitizer's scan of that
# garbage range kills its own tracer and the test fails with no leak found. Without the
# interception, only the dynamic thread-local blocks go unscanned.
set(FERLUND_TEST_ENVIRONMENT
  "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/user-config;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/tests/user-state;QT_QPA_PLATFORM=offscreen;LC_ALL=ru_RU.UTF-8;LANG=ru_RU.UTF-8;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# ferlund_add_test(NAME SOURCES... LIBS ...): one QtTest executable, run by CTest offscreen
# under a Russian locale, so that "." is shown to be independent of the user's settings.
function(ferlund_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ferlund_test_support ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FERLUND_TEST_DIR})
  # Under the sanitizers their own report is what tells a fault: QtTest's crash handler would
  # take the signal first and bury the report under a debugger's trace of every thread.
  if(FERLUND_SANITIZE)
    add_test(NAME ${name} COMMAND ${name} -nocrashhandler)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${FERLUND_TEST_ENVIRONMENT};${T_ENV}")
endfunction()
