/*
 * Simulates login token retrieval and fills placeholders in web button URLs. Each retriever adds
 * itself to a process-wide list when built and leaves it when destroyed. An observer's destructor
 * walks that list and strips its requests from every live retriever. requestLoginToken records the
 * call with the simulator, queues the request and, unless told never to answer, schedules
 * answerPending, which hands every queued observer the retriever's current token and error.
 * resolveUrl replaces {contact:field} placeholders with the own contact's values, then {language}
 * and {cvtoken}, and percent-encodes what it inserts.
 */
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Utils/WebButtonHelper.h>
#include <Orbic/Vexa/TokenRetriever.h>

#include "contactsupport.h"
#include "simulator.h"

#include <Lattix/Core/Logging.h>

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace Orbic {

namespace {

// The retrievers alive, so that a dying observer can be taken off their pending requests.
QList<QPointer<Vexa::TokenRetriever>>& liveRetrievers()
{
    static QList<QPointer<Vexa::TokenRetriever>> retrievers;
    return retrievers;
}

const QString KCVToken = QStringLiteral("{cvtoken}");
const QString KLanguageToken = QStringLiteral("{language}");

const QRegularExpression& contactToken()
{
    static const QRegularExpression expression(QStringLiteral("\\{contact:([A-Za-z]+)\\}"));
    return expression;
}

const QRegularExpression& anyToken()
{
    static const QRegularExpression expression(QStringLiteral("\\{(contact:[A-Za-z]+|cvtoken|language)\\}"));
    return expression;
}

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

namespace Vexa {

// --- TokenObserver -------------------------------------------------------------------------------------------------

TokenObserver::TokenObserver() = default;

TokenObserver::~TokenObserver()
{
    for (const QPointer<TokenRetriever>& retriever : qAsConst(liveRetrievers())) {
        if (retriever)
            retriever->forget(this);
    }
}

// --- TokenRetriever ------------------------------------------------------------------------------------------------

TokenRetriever::TokenRetriever(QObject* parent)
    : QObject(parent)
{
    // Entries whose retriever is already gone are dropped before this one is added.
    liveRetrievers().removeAll(nullptr);
    liveRetrievers().append(this);
}

TokenRetriever::~TokenRetriever()
{
    liveRetrievers().removeAll(this);
}

void TokenRetriever::requestLoginToken(TokenObserver* observer, QString text)
{
    // The call is recorded even when the observer is null and nothing gets queued.
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Vexa::TokenRetriever::requestLoginToken"), {text});
    if (!observer)
        return;
    m_pending.append(Request{observer, text});
    if (m_neverAnswers)
        return;
    // Each request schedules its own answer, but the first run empties the whole queue, so later
    // runs answer nothing. With m_neverAnswers set, the request waits for an explicit
    // answerPending.
    Detail::Simulator::instance().schedule(QStringLiteral("answer"), this, [this]() { answerPending(); });
}

int TokenRetriever::answerPending()
{
    int answered = 0;
    // An observer may ask again or die while it is being answered: take one request at a time.
    while (!m_pending.isEmpty()) {
        // The request is removed before its observer runs, so a request made from inside
        // tokenReceived is appended, answered in this same loop and counted.
        const Request request = m_pending.takeFirst();
        LATTIX_LOG(1, "AppLogger") << "Login token for " << request.text << " delivered, error " << m_error;
        request.observer->tokenReceived(m_token, m_error);
        ++answered;
    }
    return answered;
}

void TokenRetriever::forget(const TokenObserver* observer)
{
    // Walking backwards keeps the indices still to be visited valid after removeAt.
    for (int i = m_pending.size() - 1; i >= 0; --i) {
        if (m_pending.at(i).observer == observer)
            m_pending.removeAt(i);
    }
}

} // namespace Vexa

namespace Utils {

// --- WebButtonHelper -----------------------------------------------------------------------------------------------

bool WebButtonHelper::isUrlResolutionRequired(const QString& url)
{
    // Only field names made of letters count: {contact:firstName} matches, but
    // {contact:first_name} does not.
    return anyToken().match(url).hasMatch();
}

bool WebButtonHelper::containsContactToken(const QString& url)
{
    return contactToken().match(url).hasMatch();
}

bool WebButtonHelper::containsCVToken(const QString& url)
{
    return url.contains(KCVToken);
}

void WebButtonHelper::resolveUrl(const SharedPointer<Contacts::Contacts>& contacts,
                                 const Configuration::Config* /*config*/, QString& url, const QString& language,
                                 const QString& token)
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Utils::WebButtonHelper::resolveUrl"),
                                         {url, language, token});
    const Contacts::IContact* own = contacts ? contacts->getOwnContact() : nullptr;
    QString resolved;
    int from = 0;
    // Example: with own contact id 42 and language de, a?u={contact:id}&l={language} resolves to
    // a?u=42&l=de. The id is inserted as a plain number before any key lookup. An unknown field
    // keeps its placeholder as written, and without an own contact every contact placeholder
    // becomes empty.
    QRegularExpressionMatchIterator matches = contactToken().globalMatch(url);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        resolved += url.midRef(from, match.capturedStart() - from);
        const QString field = match.captured(1);
        const int key = Detail::contactFieldKey(field);
        if (field == QLatin1String("id"))
            resolved += own ? QString::number(own->getId()) : QString();
        else if (key >= 0)
            resolved += own ? encoded(own->getProperty(key).toString()) : QString();
        else
            resolved += match.captured(0);
        from = match.capturedEnd();
    }
    resolved += url.midRef(from);
    // Every occurrence of the language and token placeholders is replaced, and the inserted values
    // are percent-encoded like the contact values.
    resolved.replace(KLanguageToken, encoded(language));
    resolved.replace(KCVToken, encoded(token));
    url = resolved;
}

} // namespace Utils
} // namespace Orbic
