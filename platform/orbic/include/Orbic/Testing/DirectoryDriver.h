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
    // Back to the data's entries, available, answering.
    static void reset();

private:
    DirectoryDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
