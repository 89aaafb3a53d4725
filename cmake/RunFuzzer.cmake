# Runs one libFuzzer target for a bounded time on a scratch copy of its seed corpus. The seed and
# the run count are fixed, so a run is repeatable: a finding fails every run, not one run in ten.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${SEEDS})
  file(GLOB seeds ${SEEDS}/*)
  if(seeds)
    file(COPY ${seeds} DESTINATION ${WORK})
  endif()
endif()
execute_process(COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_total_time=${SECONDS} -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 ${WORK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed (${rc})")
endif()
