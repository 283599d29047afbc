# SPDX-License-Identifier: GPL-3.0-or-later
# The changelog of the RPM, made from the Debian one so that both tell the same changes.

# Sets `out` to the %changelog text of the Debian changelog `file`: each entry's trailer line
# becomes the RPM entry's header, with the version and the RPM build file's release `release`,
# and its items become "- " items.
function(rpm_changelog out file release)
    file(READ ${file} text)
    # A semicolon would split CMake's lists; it is put back at the end.
    string(REPLACE ";" "@semicolon@" text "${text}")
    string(REGEX MATCHALL "[^\n]+ \\([^)]+\\)[^\n]*\n\n(  [^\n]*\n)+\n -- [^\n]+" entries
           "${text}")
    if(NOT entries)
        message(FATAL_ERROR "${file}: no changelog entry")
    endif()
    set(rpm_entries)
    foreach(entry IN LISTS entries)
        string(REGEX MATCH "^[^(]+\\(([^)]+)\\)" _ "${entry}")
        set(version ${CMAKE_MATCH_1})
        string(REGEX MATCH
               "\n -- ([^\n]+)  ([A-Z][a-z][a-z]), 0?([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " _
               "${entry}")
        if(NOT CMAKE_MATCH_5)
            message(FATAL_ERROR "${file}: no trailer line for ${version}")
        endif()
        set(header "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5}")
        set(header "${header} ${CMAKE_MATCH_1} - ${version}-${release}")
        string(REGEX MATCH "\n\n((  [^\n]*\n)+)" _ "${entry}")
        string(REGEX REPLACE "(^|\n)  \\* " "\\1- " items "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "(^|\n)    " "\\1  " items "${items}")
        string(STRIP "${items}" items)
        list(APPEND rpm_entries "${header}\n${items}")
    endforeach()
    list(JOIN rpm_entries "\n\n" joined)
    string(REPLACE "@semicolon@" ";" joined "${joined}")
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()
