#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Settings.h>

#include "simulator.h"

#include <Lattix/Core/Logging.h>


namespace Orbic {
namespace Contacts {

namespace {

QString s_furiganaLanguage;
bool s_furiganaSelected = false;

bool selectsFurigana(const QString& language)
{
    return language.startsWith(QLatin1String("ja"), Qt::CaseInsensitive);
}

} // namespace

IContact::IContact(QObject* parent)
    : QObject(parent)
{
}

IContact::~IContact()
{
    notifyDestruction();
}

void IContact::initializeFuriganaSelected(const QString& language)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::initializeFuriganaSelected"),
                                         {language});
    s_furiganaLanguage = language;
    s_furiganaSelected = selectsFurigana(language);
    LATTIX_LOG(1, "AppLogger") << "Furigana ordering for language " << language << ": " << s_furiganaSelected;
}

void IContact::updateFuriganaSelected()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::IContact::updateFuriganaSelected"));
    const QString active =
        Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("settings/language/active")).toString();
    if (!active.isEmpty())
        s_furiganaLanguage = active;
    s_furiganaSelected = selectsFurigana(s_furiganaLanguage);
}

bool IContact::isFuriganaSelected()
{
    return s_furiganaSelected;
}

Contacts::Contacts(QObject* parent)
    : QObject(parent)
    , m_furiganaSelected(IContact::isFuriganaSelected())
{
}

Contacts::~Contacts()
{
    notifyDestruction();
}

void Contacts::updateFuriganaSelected()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Contacts::Contacts::updateFuriganaSelected"));
    IContact::updateFuriganaSelected();
    // The contact lists re-sort later; listeners hear of it only when the ordering changed.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() {
        const bool selected = IContact::isFuriganaSelected();
        if (selected == m_furiganaSelected)
            return;
        m_furiganaSelected = selected;
        emit furiganaSelectedChanged();
    });
}

} // namespace Contacts
} // namespace Orbic
