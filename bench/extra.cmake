# bench_report draws through Qt: it needs the report's painter library (built with the GUI).
if(TARGET bench_report)
  if(TARGET orvreportpaint)
    target_link_libraries(bench_report PRIVATE orvreportpaint)
  else()
    set_target_properties(bench_report PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endif()
