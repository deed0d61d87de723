#pragma once

// Test control of the company directory in which contacts are looked up. Never used by the program. The entries
// come from the data's "directory" array (each described like a data-file contact: "displayName", "firstName",
// "lastName", "jid", "email", "work", "mobile", "home", "extension", "title", "department", "city", "country",
// "street", "postalCode", "state", "location", "web", "pager"). The record holds
// "Orbic::Controllers::Search::SearchController::syncContact" {contact name, keys}.

#include <QJsonArray>
#include <QString>

namespace Orbic {
namespace Testing {

class DirectoryDriver
{
public:
    // Replaces the entries (instead of the data's).
    static void setEntries(const QJsonArray& entries);
    // The directory cannot be asked (isAvailable() false, no lookup starts).
    static void setAvailable(bool available);
    // Lookups are recorded and never answered.
    static void setNeverAnswers(bool never);
    // Every lookup fails with this error (code 0: lookups answer from the entries again).
    static void setFailure(int code, const QString& text);
    // Lookups started and not yet answered.
    static int pendingLookups();
    // Directory searches (SearchController::startSearch) of one search type: whether the type answers its four
    // queries with yes (types 1 and 2 do while the directory is available, Outlook 6 and LDAP 7 do not), never
    // answers, or fails with this error (code 0: answers again).
    static void setSearchSwitches(int type, bool available, bool enabled, bool configured, bool ready);
    static void setSearchNeverAnswers(int type, bool never);
    static void setSearchFailure(int type, int code, const QString& text);
    // Entries per delivery: an ordinary search delivers growing snapshots of this many more entries each, the
    // enterprise directory pages of this size (0, the start value: one delivery with everything).
    static void setSearchPageSize(int size);
    // Searches started and neither answered in full nor cancelled.
    static int pendingSearches();
    // Back to the data's entries, available, answering.
    static void reset();

private:
    DirectoryDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
