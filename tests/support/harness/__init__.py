# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests of the real program share: a private desktop session and the program on it.

failures     failures, their one report, waiting and the scripts' runner
processes    child processes that die with the test process
servers      Xvfb, the D-Bus session bus, openbox and weston, each started on its own display
session      desktop_session, the one private desktop session of every script
desktop      the X tools on a session: windows, properties, screenshots, clicks and keys
driver       the program launched on a desktop, its windows and boxes, and the pupil's acts
images       RGB images: screenshots and decoded files
design       the window's titles, places, sizes and colours as the scripts check them
cases        the table of a script that checks one case a run, which CMake asks for its names
package_file the Debian package that the package build left, for the package's tests
own_sources  the project's own translation units of a build tree, for cppcheck's test
atspi        the program's accessible objects on the accessibility bus, as a screen reader reads

Standard library only but for atspi (python3-gi); add_script_test (cmake/TestTools.cmake) puts
tests/support on the PYTHONPATH of every script.
"""
