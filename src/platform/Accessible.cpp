/*
 * Makes chosen labels report a caption and their current text to assistive technology. exposeValue
 * marks a label with a caption property, and the factory it installs gives marked labels an
 * interface that reads the text anew on each request, so no copy can go stale.
 */
#include "platform/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>

namespace dx {

namespace {

constexpr char kCaption[] = "dxValueCaption";

class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const QLabel*>(widget());
        const QString value = label->text().trimmed();
        if (t == QAccessible::Name) {
            const QString caption = label->property(kCaption).toString();
            return value.isEmpty() ? caption : caption + QStringLiteral(": ") + value;
        }
        if (t == QAccessible::Value)
            return value;
        return QAccessibleWidget::text(t);
    }
};

// A null result lets Qt try its other factories, so unmarked labels keep their usual interface.
QAccessibleInterface* valueLabelFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->property(kCaption).isValid())
        return new ValueLabelAccessible(label);
    return nullptr;
}

} // namespace

void exposeValue(QLabel* label, const QString& caption)
{
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    (void)installed;
    // The property must be set before the interface is queried, because the factory recognises the
    // label by it.
    label->setProperty(kCaption, caption);
    label->setAccessibleName(QString());
    // An interface made before (naming the label makes one) is replaced.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
    // Qt caches interfaces, so one of another class is deleted first and the next query builds the
    // right one.
    if (made && !dynamic_cast<ValueLabelAccessible*>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        QAccessible::queryAccessibleInterface(label);
    }
}

QString accessibleNameOf(QObject* object)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace dx
