#pragma once

// Directory searches: what a search asks (ContactSearchData), what it finds (ContactSearchResult, one counted entry
// per person) and the running search (ContactSearchJob) that delivers its findings.
//
// Delivery: the ordinary directories (server directory 1, Outlook 6, LDAP 7) deliver cumulative snapshots: every
// partialResult() and the final searchDone() carry all the entries found so far. The enterprise directory (2)
// delivers pages: every partialResult() carries only the entries new since the last one, and searchDone() the last
// page (possibly empty). A cancelled job delivers nothing more.

#include <Lattix/Core/Refcounting.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Orbic {
namespace Controllers {
namespace Search {

class ContactSearchData
{
public:
    ContactSearchData() = default;
    ContactSearchData(const QString& text, unsigned limit)
        : m_text(text)
        , m_limit(limit)
        , m_empty(false)
    {
    }
    QString text() const { return m_text; }
    unsigned limit() const { return m_limit; }
    // Made by the default constructor: asks for the whole directory.
    bool isEmpty() const { return m_empty; }

private:
    QString m_text;
    unsigned m_limit = 0;
    bool m_empty = true;
};

// One directory entry found.
class ContactSearchResultPtr : public Lattix::Core::Refcounting::RefCountable
{
public:
    ContactSearchResultPtr()
        : RefCountable("ContactSearchResultPtr")
    {
    }
    QString uri() const { return m_uri; }
    QString displayName() const { return m_displayName; }
    QString firstName() const { return m_firstName; }
    QString lastName() const { return m_lastName; }
    QString hiraganafirstName() const { return m_hiraganaFirstName; }
    QString hiraganalastName() const { return m_hiraganaLastName; }
    QString jid() const { return m_jid; }
    QString phone() const { return m_phone; }
    QString corvaneuid() const { return m_corvaneUid; }
    // Further attributes by the directory's names ("emailAddress", "mail", "title", "extension", ...).
    QMap<QString, QVariant> additionalData() const { return m_additional; }

    QString m_uri;
    QString m_displayName;
    QString m_firstName;
    QString m_lastName;
    QString m_hiraganaFirstName;
    QString m_hiraganaLastName;
    QString m_jid;
    QString m_phone;
    QString m_corvaneUid;
    QMap<QString, QVariant> m_additional;
};

using ContactSearchResult = Lattix::Core::Refcounting::SmartPtr<ContactSearchResultPtr>;

// A running search, made by SearchController::startSearch and owned by the controller.
class ContactSearchJob : public QObject
{
    Q_OBJECT

public:
    ContactSearchJob(int type, const ContactSearchData& data, QObject* parent);
    ~ContactSearchJob() override;

    int type() const { return m_type; }
    ContactSearchData data() const { return m_data; }
    bool isCancelled() const { return m_cancelled; }

signals:
    void partialResult(const QList<Orbic::Controllers::Search::ContactSearchResult>& results);
    void searchDone(const QList<Orbic::Controllers::Search::ContactSearchResult>& results);
    void searchError(int code, const QString& error);

private:
    friend class SearchController;

    int m_type;
    ContactSearchData m_data;
    bool m_cancelled = false;
};

} // namespace Search
} // namespace Controllers
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Controllers::Search::ContactSearchResult)
Q_DECLARE_METATYPE(QList<Orbic::Controllers::Search::ContactSearchResult>)
