// The descriptor limit at program start and the share the network may take:
// raised to what the system allows, and always the reserve left free.

#include "platform/deskriptoren.h"
#include "support/testmain.h"

#include <QFile>
#include <QObject>
#include <QTest>

#include <memory>
#include <vector>

class TestDeskriptoren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anhebenUndReserve() {
        rlimit vorher{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &vorher), 0);
        if (vorher.rlim_max < 1024 || vorher.rlim_max == RLIM_INFINITY)
            QSKIP("the system allows fewer than 1,024 descriptors, or any number");
        // A session that starts us with the usual 1,024 (or less).
        rlimit niedrig = vorher;
        niedrig.rlim_cur = 512;
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &niedrig), 0);
        QCOMPARE(DeskriptorGrenze(), 512L);
        QCOMPARE(DeskriptorGrenzeAnheben(), long(vorher.rlim_max));
        QCOMPARE(DeskriptorGrenze(), long(vorher.rlim_max));

        // What the network may take shrinks with every file the program opens.
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &niedrig), 0);
        const long offen = OffeneDeskriptoren();
        QVERIFY(offen >= 3);
        QCOMPARE(DeskriptorenFuerNetz(), 512 - offen - DeskriptorReserve);
        std::vector<std::unique_ptr<QFile>> dateien;
        for (int i = 0; i < 10; ++i) {
            dateien.push_back(std::make_unique<QFile>(QStringLiteral("/dev/null")));
            QVERIFY(dateien.back()->open(QIODevice::ReadOnly));
        }
        QCOMPARE(OffeneDeskriptoren(), offen + 10);
        QCOMPARE(DeskriptorenFuerNetz(), 512 - offen - 10 - DeskriptorReserve);
        // Never below nothing.
        niedrig.rlim_cur = rlim_t(offen + 20);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &niedrig), 0);
        QCOMPARE(DeskriptorenFuerNetz(), 0L);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &vorher), 0);
    }
};

PISTORA_TEST_MAIN(TestDeskriptoren)
#include "tst_deskriptoren.moc"
