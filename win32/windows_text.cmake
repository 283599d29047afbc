# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a text file as Notepad on Windows 7 shows it: UTF-8 with a byte-order mark and CRLF line
# ends. cmake -D INPUT=<file> -D OUTPUT=<file> [-D VERSION=<version>] -P windows_text.cmake
file(READ "${INPUT}" text)
if(DEFINED VERSION)
    string(REPLACE "@PROJECT_VERSION@" "${VERSION}" text "${text}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE "${OUTPUT}" "${byte_order_mark}${text}")
