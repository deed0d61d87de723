/*
 * The item stores only control state and forwards every text read to its provider. The provider is
 * held through a QPointer, so the texts turn empty once it is destroyed. Setters announce only
 * real changes, except setErrorTextId, which always announces. Children sit in a plain list that
 * follows their destruction and is shown to QML as a read-only list. A language change makes the
 * item read all four texts again, quietly, and announce them.
 */
#include "settings_item.h"

#include "Utils/Settings/PageContentProviders/page_content_provider.h"
#include "Utils/qobject_language_change.h"

#include <QEvent>

namespace Utils {
namespace Settings {

SettingsItem::SettingsItem(SettingsItemType::Value type, PageContentProvider* provider,
                           SettingsItemTextId::Value textId, QObject* parent)
    : QObject(parent)
    , m_type(type)
    , m_provider(provider)
    , m_textId(textId)
    , m_validatorRegExp(QStringLiteral(".*"), Qt::CaseSensitive, QRegExp::RegExp)
{
    Utils::QObjectLanguageChange::registerObject(this);
}

SettingsItem::~SettingsItem() = default;

QString SettingsItem::description(bool quiet) const
{
    return m_provider ? m_provider->getDescriptionText(*this, quiet) : QString();
}

QString SettingsItem::errorText(bool quiet) const
{
    // With no error id the provider is not asked at all, so no error text can appear for NoError.
    if (m_errorTextId == SettingsItemTextId::NoError || !m_provider)
        return QString();
    return m_provider->getErrorText(*this, quiet);
}

QString SettingsItem::value(bool quiet) const
{
    return m_provider ? m_provider->getText(*this, quiet) : QString();
}

QStringList SettingsItem::values(bool quiet) const
{
    return m_provider ? m_provider->getValues(*this, quiet) : QStringList();
}

void SettingsItem::addChildItem(SettingsItem* child)
{
    // Duplicates are not checked: a child added twice is listed twice and connected twice, and
    // removeChildItem takes out only one entry.
    if (!child)
        return;
    m_childItems.append(child);
    connect(child, &QObject::destroyed, this, &SettingsItem::childItemDestroyed);
    emit childItemsChanged();
}

void SettingsItem::removeChildItem(SettingsItem* child)
{
    m_childItems.removeOne(child);
    // Announces even when the child was not listed. The destroyed connection stays, so a later
    // destruction of a removed child finds nothing and emits nothing.
    emit childItemsChanged();
}

void SettingsItem::childItemDestroyed(QObject* child)
{
    // Only the QObject part is left: compare addresses.
    for (int i = 0; i < m_childItems.size(); ++i) {
        // Only the first matching entry goes, so a child added twice leaves one dangling entry.
        if (static_cast<QObject*>(m_childItems.at(i)) == child) {
            m_childItems.removeAt(i);
            emit childItemsChanged();
            return;
        }
    }
}

void SettingsItem::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void SettingsItem::setDisabled(bool disabled)
{
    setEnabled(!disabled);
}

void SettingsItem::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged(readOnly);
}

void SettingsItem::setValue(QString value)
{
    if (!m_provider)
        return;
    // A refused text emits nothing. An accepted one is announced as the provider now reports it,
    // which may differ from what was typed.
    if (m_provider->setText(*this, value))
        emit valueChanged(getValue());
}

void SettingsItem::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    emit onChanged(on);
}

void SettingsItem::setLevel(int level)
{
    if (m_level == level)
        return;
    m_level = level;
    emit levelChanged(level);
}

void SettingsItem::setErrorTextId(SettingsItemTextId::Value errorTextId)
{
    m_errorTextId = errorTextId;
    emit errorTextChanged(getErrorText());
}

void SettingsItem::setValidatorRegExp(QRegExp regExp)
{
    if (m_validatorRegExp == regExp)
        return;
    m_validatorRegExp = regExp;
    emit validatorRegExpChanged(regExp);
}

void SettingsItem::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    emit waitingChanged(waiting);
}

void SettingsItem::setWidthRatio(double ratio)
{
    // Ratios equal within rounding noise count as no change and emit nothing.
    if (qFuzzyCompare(m_widthRatio, ratio))
        return;
    m_widthRatio = ratio;
    emit widthRatioChanged(ratio);
}

void SettingsItem::setUseErrorResetLink(bool use)
{
    if (m_useErrorResetLink == use)
        return;
    m_useErrorResetLink = use;
    emit useErrorResetLinkChanged(use);
}

void SettingsItem::activate()
{
    // A direct call has no sender, so nothing is cut and the item only announces. Through a
    // connection, every link from that sender to this item goes, not just the one that fired.
    if (QObject* caller = sender())
        disconnect(caller, nullptr, this, nullptr);
    emit activated();
}

bool SettingsItem::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The four texts are read with quiet set to true, and all four are announced even when a
        // text did not change.
        emit descriptionChanged(description(true));
        emit valuesChanged(values(true));
        emit valueChanged(value(true));
        emit errorTextChanged(errorText(true));
    }
    return QObject::event(event);
}

QQmlListProperty<SettingsItem> SettingsItem::childItemsProperty()
{
    // With no append or clear functions, QML can count and read the children but not change them.
    return QQmlListProperty<SettingsItem>(this, nullptr, &SettingsItem::childCount, &SettingsItem::childAt);
}

int SettingsItem::childCount(QQmlListProperty<SettingsItem>* list)
{
    return static_cast<SettingsItem*>(list->object)->m_childItems.size();
}

SettingsItem* SettingsItem::childAt(QQmlListProperty<SettingsItem>* list, int index)
{
    const QList<SettingsItem*>& children = static_cast<SettingsItem*>(list->object)->m_childItems;
    // An index out of range yields null rather than touching the list.
    return index >= 0 && index < children.size() ? children.at(index) : nullptr;
}

} // namespace Settings
} // namespace Utils
