#include "platform/loader_tables.h"
#include "test_registry.h"

#include <QFile>
#include <QTest>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

// Whether the page at `p` is in this process's page table now.
bool mapped(const void* p) {
    const int fd = open("/proc/self/pagemap", O_RDONLY);
    if (fd < 0) return true;
    std::uint64_t entry = 0;
    const off_t at = off_t(reinterpret_cast<std::uintptr_t>(p) / sysconf(_SC_PAGESIZE)) * 8;
    const bool read = pread(fd, &entry, sizeof entry, at) == sizeof entry;
    close(fd);
    return !read || (entry >> 63) != 0;
}

// The offset in the program's file of the loaded byte at `p`, or -1.
qint64 fileOffset(const void* p) {
    struct Find {
        std::uintptr_t address;
        qint64 offset = -1;
    } find{reinterpret_cast<std::uintptr_t>(p)};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* f = static_cast<Find*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                const std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
                if (ph.p_type == PT_LOAD && from <= f->address && f->address < from + ph.p_filesz)
                    f->offset = qint64(ph.p_offset + (f->address - from));
            }
            return 1;  // the program only
        },
        &find);
    return find.offset;
}

}  // namespace

class LoaderTablesTest : public QObject {
    Q_OBJECT
private slots:
    // The table's pages leave the process and, read again, are the file's own bytes; the program
    // (its relocated vtables and data) goes on working.
    void theRelocationTableComesBackFromTheFile() {
        const qb::ReleasedPages pages = qb::releaseLoaderTables();
        QVERIFY(pages.size > 0);
        QCOMPARE(qsizetype(reinterpret_cast<std::uintptr_t>(pages.at) % sysconf(_SC_PAGESIZE)), qsizetype(0));
        QVERIFY(!mapped(pages.at));
        const qint64 offset = fileOffset(pages.at);
        QVERIFY(offset >= 0);
        QFile self(QStringLiteral("/proc/self/exe"));
        QVERIFY(self.open(QIODevice::ReadOnly));
        QVERIFY(self.seek(offset));
        const QByteArray onDisk = self.read(pages.size);
        QCOMPARE(onDisk.size(), pages.size);
        QVERIFY(std::memcmp(onDisk.constData(), pages.at, size_t(pages.size)) == 0);
        // Released twice: the same pages, nothing else.
        const qb::ReleasedPages again = qb::releaseLoaderTables();
        QCOMPARE(again.at, pages.at);
        QCOMPARE(again.size, pages.size);
        QObject probe;
        probe.setObjectName(QStringLiteral("still relocated"));
        QCOMPARE(probe.metaObject()->className(), "QObject");
    }
};

QB_TEST(LoaderTablesTest)
#include "loader_tables_test.moc"
