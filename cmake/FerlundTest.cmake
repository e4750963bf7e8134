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
# ThreadSanitizer's interception of the same call (intercept_tls_get_addr=0 there too) has the
# same fault with a worse end: it clears the shadow of those two garbage words as a range, from a
# low address up into its own heap, about 120 TiB, and dies when the kernel refuses the 490 TiB
# of shadow ("ThreadSanitizer failed to allocate 0x1ed6... bytes ... (errno: 12)") or when it
# writes to a shadow page that is not there (SEGV in MemoryRangeSet). The client library takes
# such a block in each database open, on the thread that opens it, so a test that opens the
# database many times died in about one run in four, at whichever open drew a block 16 bytes
# into a page. Nothing is lost without it: the blocks come from malloc, whose shadow
# ThreadSanitizer already sets, and only libraries it does not look at use them.
# ThreadSanitizer looks at the code this project compiles (ignore_noninstrumented_modules: the
# libraries of the system, Qt's and Firebird's threads among them, synchronize in ways it cannot
# see) and skips the reports that tests/tsan.supp names. die_after_fork=0: QProcess starts a
# program (isql, a probe) in a way that ThreadSanitizer takes for a fork of this process, which
# has threads by then (the database's), and it would end the test at the next thread started.
set(FERLUND_TEST_ENVIRONMENT
  "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/user-config;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/tests/user-state;QT_QPA_PLATFORM=offscreen;LC_ALL=ru_RU.UTF-8;LANG=ru_RU.UTF-8;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp:ignore_noninstrumented_modules=1:die_after_fork=0:second_deadlock_stack=1:intercept_tls_get_addr=0")

# ferlund_add_test(NAME SOURCES... LIBS ...): one QtTest executable, run by CTest offscreen
# under a Russian locale, so that "." is shown to be independent of the user's settings.
function(ferlund_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ferlund_test_support ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FERLUND_TEST_DIR})
  # Under the sanitizers their own report is what tells a fault: QtTest's crash handler would
  # take the signal first and bury the report under a debugger's trace of every thread.
  if(FERLUND_TSAN)
    # GCC 12's ThreadSanitizer runtime knows only the classic address layout: on a kernel that
    # randomizes with more bits than 28 (vm.mmap_rnd_bits), a library may land where it has no
    # shadow, and it stops at start-up. Children inherit it. (The "failed to allocate ...
    # (errno: 12)" once put down to the randomizing was intercept_tls_get_addr's, above.)
    add_test(NAME ${name} COMMAND setarch -R $<TARGET_FILE:${name}> -nocrashhandler)
  elseif(FERLUND_SANITIZE)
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
