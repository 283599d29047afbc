# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws every image into a scratch folder and compares each with the committed one byte for
# byte, so that no committed image is stale or missing:
#   cmake -DGENERATOR=<make_images> -DSOURCE=<resources folder> -DSCRATCH=<folder> -P <this>
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE drawn_status)
if(NOT drawn_status EQUAL 0)
    message(FATAL_ERROR "make_images failed: ${drawn_status}")
endif()
file(GLOB_RECURSE drawn RELATIVE ${SCRATCH} ${SCRATCH}/*)
file(GLOB committed RELATIVE ${SOURCE} ${SOURCE}/*.png ${SOURCE}/*.jpg ${SOURCE}/*.ico
     ${SOURCE}/icons/*)
list(SORT drawn)
list(SORT committed)
if(NOT drawn STREQUAL committed)
    message(FATAL_ERROR "drawn images: ${drawn}\ncommitted images: ${committed}")
endif()
foreach(name IN LISTS drawn)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${SOURCE}/${name}
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${name} differs from what the generator draws")
    endif()
    message(STATUS "${name}: as drawn")
endforeach()
