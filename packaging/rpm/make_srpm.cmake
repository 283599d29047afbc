# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the source tarball from the files of the source tree that git knows (its tracked and its
# untracked but not ignored files, as they are now) and the source RPM from it and the RPM build file:
#   cmake -DSOURCE_DIR=<tree> -DRPM_BUILD_FILE=<the RPM build file> -DNAME=bitoved -DVERSION=<version>
#         -DOUT=<folder> -P make_srpm.cmake
# leaves <folder>/<name>-<version>.tar.gz and one .src.rpm in <folder>.
find_program(GIT git REQUIRED)
find_program(RPMBUILD rpmbuild REQUIRED)

execute_process(
    COMMAND ${GIT} -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard
    OUTPUT_VARIABLE listed
    RESULT_VARIABLE listed_status)
if(NOT listed_status EQUAL 0)
    message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the source tarball lists git's files")
endif()
string(REPLACE "\n" ";" files "${listed}")

set(top ${NAME}-${VERSION})
set(staged)
file(REMOVE_RECURSE ${OUT})
set(stage ${OUT}/stage/${top})
foreach(name IN LISTS files)
    # A file deleted from the tree but not yet from git's index is not in the tarball either.
    if(name AND EXISTS ${SOURCE_DIR}/${name} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${name})
        get_filename_component(folder ${stage}/${name} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(COPY_FILE ${SOURCE_DIR}/${name} ${stage}/${name})
        list(APPEND staged ${top}/${name})
    endif()
endforeach()

# The files carry one fixed time stamp rather than when they were checked out, and come in the
# order of their names rather than the folder's.
set(tarball ${OUT}/${top}.tar.gz)
list(SORT staged)
string(REPLACE ";" "\n" staged "${staged}")
file(WRITE ${OUT}/stage/files "${staged}\n")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar czf ${tarball} --format=gnutar "--mtime=1970-01-01 00:00:00 UTC"
            --files-from=files
    WORKING_DIRECTORY ${OUT}/stage
    COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${OUT}/stage)

# Given SOURCE_DATE_EPOCH (scripts/release), the package's build time and file times are that
# time and its build host a fixed name, so that two builds of one commit are the same file.
set(reproducible)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(reproducible --define "use_source_date_epoch_as_buildtime 1"
        --define "clamp_mtime_to_source_date_epoch 1" --define "_buildhost reproducible")
endif()
# The folders are given relative to OUT: the package records them in the steps it carries.
execute_process(
    COMMAND ${RPMBUILD} -bs --define "_topdir rpmbuild" --define "_sourcedir ."
            --define "_srcrpmdir ." ${reproducible} ${RPM_BUILD_FILE}
    WORKING_DIRECTORY ${OUT}
    COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${OUT}/rpmbuild)
