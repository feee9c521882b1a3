#pragma once
// Shared pieces for the test programs: a fixed locale, a temporary
// application folder and a helper to build small logs.
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtTest>

#include "platform/ProcessLocale.h"

#include <memory>

namespace dx::test {

// Fixed locale and time zone for every test program.
void initTestEnvironment();

// A fresh temporary folder installed as the application folder
// (DXSKYVANE_HOME) for the lifetime of the object.
class TempAppFolder {
public:
    TempAppFolder();
    ~TempAppFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Creates dx.mdb (empty log) in the folder and returns its path.
    QString createLog() const;
    // Creates dx.mdb as earlier versions of the program left it: log
    // version 0, no UTC column.
    QString createOldLog() const;
    // Copies the built dxcc.mdb of the build tree into the folder, if there is one.
    bool installCountryList() const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

// Inserts one contact; keys are dx_contact column names, the rest default
// to sensible values.  Returns the new ID.
qint64 addContact(const QString& logPath, const QVariantMap& values);

// A file's whole contents (empty when it cannot be read), and a file written
// with the given bytes.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace dx::test

// QTEST_MAIN with the fixed test environment.
#define DX_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv)                                                              \
    {                                                                                            \
        dx::test::initTestEnvironment();                                                         \
        QApplication app(argc, argv);                                                            \
        dx::useCNumericLocale();                                                                 \
        TestClass tc;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                               \
        return QTest::qExec(&tc, argc, argv);                                                    \
    }
