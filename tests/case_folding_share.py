#!/usr/bin/python3
"""A FUSE file system over a backing folder that behaves as FAT, exFAT and many NAS or SMB shares do:
it finds a name without regard to letter case (keeping the case it was first given), refuses hard
links, cannot rename without replacing (the kernel answers RENAME_NOREPLACE with EINVAL for a FUSE
file system that has no such rename), and can be made slow to say that a name is missing, as a share
across a network is.

    case_folding_share.py BACKING MOUNT-POINT [SECONDS-TO-SAY-A-NAME-IS-MISSING | each:SECONDS]

With each:SECONDS every lookup of a path takes that long, found or not, as each answer of a server
far away does.

It mounts, goes into the background once the mount is there, and serves until unmounted
(fusermount -u). The tests run it as root; it is not meant for anything else.
"""

import errno
import os
import sys
import threading
import time

from fusepy import FUSE, FuseOSError, Operations


class CaseFoldingShare(Operations):
    use_ns = True

    def __init__(self, backing, missing_delay, lookup_delay=0.0):
        self.backing = os.path.realpath(backing)
        self.missing_delay = missing_delay
        self.lookup_delay = lookup_delay
        # What changes names is done one at a time, as a share's server does: a look and the change
        # it depends on are one step on the server, though not for its clients.
        self.naming = threading.Lock()

    # Names ------------------------------------------------------------------------------------------

    def _match(self, folder, name):
        """The entry of the backing folder that the name means, whatever its letter case; None when
        there is none."""
        if os.path.lexists(os.path.join(folder, name)):
            return name
        folded = name.casefold()
        try:
            for entry in os.listdir(folder):
                if entry.casefold() == folded:
                    return entry
        except OSError:
            pass
        return None

    def _resolve(self, path):
        """The backing path of an existing entry, or None."""
        if self.lookup_delay > 0:
            time.sleep(self.lookup_delay)
        real = self.backing
        for step in [s for s in path.split("/") if s]:
            found = self._match(real, step)
            if found is None:
                return None
            real = os.path.join(real, found)
        return real

    def _existing(self, path):
        real = self._resolve(path)
        if real is None:
            if self.missing_delay > 0:
                time.sleep(self.missing_delay)
            raise FuseOSError(errno.ENOENT)
        return real

    def _new(self, path):
        """The backing path a new entry takes: in its existing folder, under the name given; EEXIST
        when the name is already there in any letter case."""
        parent, name = os.path.split(path.rstrip("/"))
        folder = self._existing(parent or "/")
        if self._match(folder, name) is not None:
            raise FuseOSError(errno.EEXIST)
        return os.path.join(folder, name)

    # Attributes and listings ------------------------------------------------------------------------

    def getattr(self, path, fh=None):
        info = os.fstat(fh) if fh is not None else os.lstat(self._existing(path))
        keys = ("st_mode", "st_nlink", "st_uid", "st_gid", "st_size", "st_atime_ns", "st_mtime_ns",
                "st_ctime_ns")
        attributes = {key: getattr(info, key) for key in keys}
        for key in ("st_atime", "st_mtime", "st_ctime"):
            attributes[key] = attributes.pop(key + "_ns")
        return attributes

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._existing(path))

    def readlink(self, path):
        return os.readlink(self._existing(path))

    def statfs(self, path):
        info = os.statvfs(self.backing)
        keys = ("f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files",
                "f_flag", "f_frsize", "f_namemax")
        return {key: getattr(info, key) for key in keys}

    def chmod(self, path, mode):
        os.chmod(self._existing(path), mode)

    def chown(self, path, uid, gid):
        os.lchown(self._existing(path), uid, gid)

    def utimens(self, path, times=None):
        os.utime(self._existing(path), ns=times, follow_symlinks=False)

    # Names made, changed and dropped ----------------------------------------------------------------

    def mkdir(self, path, mode):
        with self.naming:
            os.mkdir(self._new(path), mode)

    def rmdir(self, path):
        with self.naming:
            os.rmdir(self._existing(path))

    def unlink(self, path):
        with self.naming:
            os.unlink(self._existing(path))

    def symlink(self, target, source):
        with self.naming:
            os.symlink(source, self._new(target))

    def link(self, target, source):
        raise FuseOSError(errno.EPERM)

    def rename(self, old, new):
        with self.naming:
            real_old = self._existing(old)
            parent, name = os.path.split(new.rstrip("/"))
            folder = self._existing(parent or "/")
            # A plain rename replaces whatever the name means, in whatever case it was written.
            found = self._match(folder, name)
            os.replace(real_old, os.path.join(folder, found if found is not None else name))

    # Files ------------------------------------------------------------------------------------------

    def create(self, path, mode, fi=None):
        with self.naming:
            return os.open(self._new(path), os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode)

    def open(self, path, flags):
        return os.open(self._existing(path), flags & ~(os.O_CREAT | os.O_EXCL))

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        return os.pwrite(fh, data, offset)

    def truncate(self, path, length, fh=None):
        if fh is not None:
            os.ftruncate(fh, length)
        else:
            os.truncate(self._existing(path), length)

    def flush(self, path, fh):
        return 0

    def fsync(self, path, datasync, fh):
        if datasync:
            os.fdatasync(fh)
        else:
            os.fsync(fh)

    def release(self, path, fh):
        os.close(fh)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    setting = sys.argv[3] if len(sys.argv) == 4 else "0"
    each = setting.startswith("each:")
    delay = float(setting[len("each:"):] if each else setting)
    # No entry is kept by the kernel, found or missing: every look reaches the share, as its clients'
    # looks reach a server. An entry removed while open goes at once (no hidden leftover).
    FUSE(CaseFoldingShare(sys.argv[1], 0.0 if each else delay, delay if each else 0.0), sys.argv[2], foreground=False, nothreads=False,
         entry_timeout=0, negative_timeout=0, attr_timeout=0, hard_remove=True,
         fsname="casefoldingshare")


if __name__ == "__main__":
    main()
