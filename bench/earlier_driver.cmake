# Included right after project() of an earlier tree of this program by
# bench/earlier_build.sh: the count table driver, linked to that tree's
# main window and what its main links, and told the commit of the tree, which
# it prints when asked.
add_executable(count_table_driver ${SYLLABRIX_DRIVER_SOURCE})
set_target_properties(count_table_driver PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON)
target_link_libraries(count_table_driver PRIVATE wordgen_gui fileinfo documents)
target_compile_definitions(count_table_driver PRIVATE SYLLABRIX_DRIVER_COMMIT="${SYLLABRIX_DRIVER_COMMIT}")
