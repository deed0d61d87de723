/*
 * Builds sample contact data as JSON, made of a group list and a contact list. generatedContacts
 * makes the groups first, then asks generatedContact for each index. Every contact depends only on
 * its index and the id offsets, so the same arguments always give the same data. Names cycle
 * through the fixed tables, and contacts are dealt round-robin over the groups.
 */
#include "contactsupport.h"

#include <QJsonArray>
#include <QStringList>

namespace Orbic {
namespace Detail {

namespace {

const char* const kFirstNames[] = {"Ada",   "Bram",  "Cleo",  "Dag",   "Edda",  "Fenna", "Gale", "Hugo",
                                   "Ines",  "Jory",  "Kaia",  "Lasse", "Mira",  "Nils",  "Odile", "Pavo",
                                   "Quinn", "Runa",  "Sven",  "Tove",  "Ulla",  "Vidar", "Wren", "Xenia",
                                   "Yrsa",  "Zeno",  "Alvar", "Brit",  "Cosmo", "Dilja"};
const char* const kLastNames[] = {"Aalto",  "Berg",   "Carlin", "Dahl",  "Ekker",  "Falk",  "Graves", "Holm",
                                  "Isaksen", "Jarvi", "Kolbe",  "Lind",  "Moberg", "Nyquist", "Ortiz", "Prell",
                                  "Quist",  "Rask",   "Strand", "Thorne", "Ulven", "Vass",  "Wick",   "Ystad",
                                  "Zorn",   "Arden",  "Brekke", "Crane", "Dunmore", "Elling", "Frost"};
// Presence states spread over the list: available, busy, away, offline, on the phone.
const int kStates[] = {4, 12, 8, 1, 1, 16, 4};

} // namespace

QJsonObject generatedContact(int i, int groupCount, int firstGroupId, int firstContactId)
{
    const int firstCount = int(sizeof(kFirstNames) / sizeof(kFirstNames[0]));
    const int lastCount = int(sizeof(kLastNames) / sizeof(kLastNames[0]));
    const int stateCount = int(sizeof(kStates) / sizeof(kStates[0]));
    // Example: i = 35 gives first name index 5 (Fenna), last name index 1 (Berg), display name
    // Fenna Berg 36, user fenna.berg.36, work number +1 555 100035 and presence kStates[0] = 4.
    const QString first = QString::fromLatin1(kFirstNames[i % firstCount]);
    // The last name moves on more slowly than the first, and a number keeps every name apart.
    const QString last = QString::fromLatin1(kLastNames[(i / firstCount) % lastCount]);
    const QString name = QStringLiteral("%1 %2 %3").arg(first, last).arg(i + 1);
    const QString user = QStringLiteral("%1.%2.%3").arg(first.toLower(), last.toLower()).arg(i + 1);
    QJsonObject contact{{QStringLiteral("id"), firstContactId + i},
                        {QStringLiteral("displayName"), name},
                        {QStringLiteral("firstName"), first},
                        {QStringLiteral("lastName"), last},
                        {QStringLiteral("jid"), user + QStringLiteral("@halvor.example")},
                        {QStringLiteral("work"), QStringLiteral("+1 555 %1").arg(100000 + i)},
                        {QStringLiteral("presence"), kStates[i % stateCount]},
                        {QStringLiteral("avatar"), QStringLiteral("initials")}};
    // Without groups the key is left out. Otherwise i = 35 over 3 groups starting at id 10 lands
    // in group 12.
    if (groupCount > 0)
        contact.insert(QStringLiteral("groups"), QJsonArray{firstGroupId + i % groupCount});
    return contact;
}

QJsonObject generatedContacts(int count, int groupCount, int firstGroupId, int firstGroupOrder, int firstContactId)
{
    QJsonArray groups;
    for (int g = 0; g < groupCount; ++g) {
        // Group names are zero-padded to two digits (Team 01, Team 02). Ids and order numbers each
        // count up from their own start value.
        groups.append(QJsonObject{{QStringLiteral("id"), firstGroupId + g},
                                  {QStringLiteral("name"), QStringLiteral("Team %1").arg(g + 1, 2, 10, QLatin1Char('0'))},
                                  {QStringLiteral("order"), firstGroupOrder + g}});
    }
    QJsonArray contacts;
    for (int i = 0; i < count; ++i)
        contacts.append(generatedContact(i, groupCount, firstGroupId, firstContactId));
    return QJsonObject{{QStringLiteral("groups"), groups}, {QStringLiteral("contacts"), contacts}};
}

} // namespace Detail
} // namespace Orbic
