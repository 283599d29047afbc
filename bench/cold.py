# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts from a cold page cache: which files a start reads, putting them out of the page
cache, and seeing how much of them is still in it.

The whole cache is dropped through /proc/sys/vm/drop_caches where the machine lets this
process do it; elsewhere each file a start maps or opens is evicted alone with
posix_fadvise(POSIX_FADV_DONTNEED). Neither can put out pages that a running process has mapped
(the C library, or Qt while other Qt programs run), so what is left in the cache is counted
with mincore before every start and reported."""

import ctypes
import mmap
import os
import re

DROP_CACHES = "/proc/sys/vm/drop_caches"
PAGE = os.sysconf("SC_PAGE_SIZE")

# Files that are not a start's own data: kernel interfaces and devices.
_NOT_FILES = ("/proc/", "/sys/", "/dev/")
# "123 openat(AT_FDCWD, "/usr/lib/libQt6Core.so.6", O_RDONLY|O_CLOEXEC) = 3", with or without
# the process id in front; a failed open returns -1. A call that another thread's interrupts
# is split in two: "123 openat(..., "/a", O_RDONLY <unfinished ...>" and later
# "123 <... openat resumed>) = 3".
_CALL = re.compile(r'^(?:(\d+) +)?(?:open|openat|execve)\((?:[A-Z_]+, )?"([^"]+)"(.*)$')
_RESUMED = re.compile(r'^(?:(\d+) +)?<\.\.\. (?:open|openat|execve) resumed>(.*)$')
_SUCCEEDED = re.compile(r'\) = \d+')

_libc = ctypes.CDLL(None, use_errno=True)
_libc.mmap.restype = ctypes.c_void_p
_libc.mmap.argtypes = (ctypes.c_void_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                       ctypes.c_long)
_libc.munmap.argtypes = (ctypes.c_void_p, ctypes.c_size_t)
_libc.mincore.argtypes = (ctypes.c_void_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_ubyte))


def mapped_files(maps_text):
    """The files in a /proc/PID/maps listing, each once."""
    files = []
    for line in maps_text.splitlines():
        fields = line.split(None, 5)
        if len(fields) == 6 and fields[5].startswith("/") and not fields[5].endswith(
                " (deleted)") and fields[5] not in files:
            files.append(fields[5])
    return files


def opened_files(strace_text):
    """The files that an strace of open, openat and execve shows opened with success."""
    files = []
    unfinished = {}
    for line in strace_text.splitlines():
        call = _CALL.match(line)
        resumed = _RESUMED.match(line)
        if call and call.group(3).endswith("<unfinished ...>"):
            unfinished[call.group(1)] = call.group(2)
            continue
        if call:
            path, rest = call.group(2), call.group(3)
        elif resumed and resumed.group(1) in unfinished:
            path, rest = unfinished.pop(resumed.group(1)), resumed.group(2)
        else:
            continue
        if _SUCCEEDED.search(rest) and path not in files:
            files.append(path)
    return files


def data_files(paths):
    """The regular files among the paths, real paths each once, in their order."""
    files = []
    for path in paths:
        if path.startswith(_NOT_FILES):
            continue
        real = os.path.realpath(path)
        if os.path.isfile(real) and real not in files:
            files.append(real)
    return files


def resident_bytes(path):
    """How much of the file is in the page cache now, in bytes; 0 for an empty file."""
    size = os.stat(path).st_size
    if size == 0:
        return 0
    pages = (size + PAGE - 1) // PAGE
    vector = (ctypes.c_ubyte * pages)()
    with open(path, "rb") as source:
        # Mapping the file reads none of it; mincore then tells which of its pages are cached.
        address = _libc.mmap(None, size, mmap.PROT_READ, mmap.MAP_SHARED, source.fileno(), 0)
        if address in (None, ctypes.c_void_p(-1).value):
            error = ctypes.get_errno()
            raise OSError(error, os.strerror(error), path)
        try:
            if _libc.mincore(address, size, vector) != 0:
                error = ctypes.get_errno()
                raise OSError(error, os.strerror(error), path)
        finally:
            _libc.munmap(address, size)
    return min(size, sum(1 for page in vector if page & 1) * PAGE)


def can_drop_caches():
    """Whether this process may write to drop_caches: as root in a container it often may not."""
    try:
        with open(DROP_CACHES, "w") as control:
            control.write("1\n")
        return True
    except OSError:
        return False


def drop_caches():
    with open(DROP_CACHES, "w") as control:
        control.write("3\n")


def evict(files):
    """Asks the kernel to put each file's clean, unmapped pages out of the page cache."""
    for path in files:
        with open(path, "rb") as source:
            os.posix_fadvise(source.fileno(), 0, 0, os.POSIX_FADV_DONTNEED)
