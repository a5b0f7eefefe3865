#pragma once
// Makes the files SQLite opens behave, while an instance lives, as they would on a read-only
// folder, as a read-only file, or on a full disk, without mounts or permissions (the tests may
// run as root, who may write anything). It wraps the default file system layer of SQLite and
// becomes the default itself; one instance at a time, and every connection opened under it
// must be closed before it goes.
//
// What each kind refuses:
//   ReadOnlyFolder  creating a file (journal, write-ahead log, its shared-memory index) or
//                   deleting one; files that exist are read and written as before.
//   ReadOnlyFile    writing the database file itself: it opens read-only.
//   FullDisk        every write, and the shared-memory index (it cannot grow on a full disk).
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testsupport {

class SqliteFaults {
public:
    enum class Kind { ReadOnlyFolder, ReadOnlyFile, FullDisk };

    explicit SqliteFaults(Kind kind) {
        State& s = state();
        if (s.active) throw std::logic_error("one SqliteFaults at a time");
        s.real = sqlite3_vfs_find(nullptr);
        s.kind = kind;
        s.active = true;
        s.vfs = *s.real;
        s.vfs.iVersion = 2;
        s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        s.vfs.zName = "test-faults";
        s.vfs.pNext = nullptr;
        s.vfs.xOpen = &open;
        s.vfs.xDelete = &remove;
        s.vfs.xSetSystemCall = nullptr;
        s.vfs.xGetSystemCall = nullptr;
        s.vfs.xNextSystemCall = nullptr;
        sqlite3_vfs_register(&s.vfs, 1);
    }
    ~SqliteFaults() {
        State& s = state();
        sqlite3_vfs_unregister(&s.vfs);
        sqlite3_vfs_register(s.real, 1);
        s.active = false;
    }
    SqliteFaults(const SqliteFaults&) = delete;
    SqliteFaults& operator=(const SqliteFaults&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* real = nullptr;
        sqlite3_io_methods methods{};
        Kind kind = Kind::FullDisk;
        bool active = false;
    };
    static State& state() {
        static State s;
        return s;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        State& s = state();
        File* f = reinterpret_cast<File*>(file);
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const bool exists = name && access(name, F_OK) == 0;
        if (s.kind == Kind::ReadOnlyFolder && !exists && (flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
        if (s.kind == Kind::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        int rc = s.real->xOpen(s.real, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        s.methods = methods(*f->real->pMethods);
        f->base.pMethods = &s.methods;
        return SQLITE_OK;
    }
    static int remove(sqlite3_vfs*, const char* name, int syncDir) {
        State& s = state();
        if (s.kind == Kind::ReadOnlyFolder) return SQLITE_IOERR_DELETE;
        return s.real->xDelete(s.real, name, syncDir);
    }

    static sqlite3_io_methods methods(const sqlite3_io_methods&) {
        sqlite3_io_methods m{};
        m.iVersion = 2; // no memory mapping: every access passes here
        m.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), data, amount, offset);
        };
        m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            if (state().kind == Kind::FullDisk) return SQLITE_FULL;
            return real(f)->pMethods->xWrite(real(f), data, amount, offset);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
        m.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
        m.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
        m.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            switch (state().kind) {
            case Kind::ReadOnlyFolder: return SQLITE_CANTOPEN;
            case Kind::FullDisk: return SQLITE_IOERR_SHMSIZE;
            case Kind::ReadOnlyFile: break;
            }
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); };
        return m;
    }
};

} // namespace testsupport
