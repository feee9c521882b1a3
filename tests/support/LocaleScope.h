#pragma once
// A part of a test run as under another desktop language: the C library's
// locale (every category, as the toolkit sets it from the desktop, the
// numeric one included) and Qt's default locale, both put back at the end.
#include <QByteArray>
#include <QLocale>

#include <clocale>
#include <string>

namespace dx::test {

class LocaleScope {
public:
    // name: a C library locale such as "de_DE.UTF-8" or "C".
    explicit LocaleScope(const QByteArray& name)
    {
        const char* now = std::setlocale(LC_ALL, nullptr);
        saved_ = now ? now : "C";
        ok_ = std::setlocale(LC_ALL, name.constData()) != nullptr;
        QLocale::setDefault(QLocale(QString::fromLatin1(name.left(name.indexOf('.')))));
    }
    ~LocaleScope()
    {
        std::setlocale(LC_ALL, saved_.c_str());
        QLocale::setDefault(savedQt_);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
    // False when the machine lacks the locale (scripts/setup.sh makes them).
    bool ok() const { return ok_; }

private:
    std::string saved_;
    QLocale savedQt_;
    bool ok_ = false;
};

} // namespace dx::test
