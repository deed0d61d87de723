// 10,000 chat messages turned into display HTML and inserted into the message model, against the least any
// display needs: escaping the same texts and finding their web and e-mail addresses with the same expressions.
// Both run alternately in one process, several times; the medians and their ratio are printed.
#include "Models/Chat/message_model.h"

#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/SmileysPtr.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegExp>
#include <QTextStream>

#include <algorithm>

namespace {

const int KMessages = 10000;

// A mix of what people write: plain sentences, addresses, smileys, several lines, text that looks like markup.
QStringList messages()
{
    const QStringList parts = {
        QStringLiteral("Are we still on for the review at 10?"),
        QStringLiteral("The notes are on https://wiki.halvor.example/team/notes/%1 - have a look :-)"),
        QStringLiteral("Ask bob.%1@halvor.example, he knows the numbers."),
        QStringLiteral("Line one\nline two\r\nline three ;-)"),
        QStringLiteral("Use <b>bold</b> & \"quotes\" freely, it's only text"),
        QStringLiteral("www.example.org/page?id=%1 and example.com/path (see also http://a.example/x(y))"),
        QStringLiteral("Thanks! :D :-)) (coffee) <3"),
        QStringLiteral("A longer message that goes on for a while without anything special in it, just words and "
                       "numbers like %1 and some punctuation, to stand for the ordinary case of a chat."),
    };
    QStringList result;
    result.reserve(KMessages);
    for (int i = 0; i < KMessages; ++i) {
        const QString part = parts.at(i % parts.size());
        result.append(part.contains(QLatin1String("%1")) ? part.arg(i) : part);
    }
    return result;
}

// Escaping and link detection alone, with the formatter's own two expressions.
qint64 baseline(const QStringList& texts, int* found)
{
    static const QString KWeb = [] {
        QString pattern = QStringLiteral(
            "\\b((?:(?:([a-z][\\w-]+:/{1,3})|www\\d{0,3}[.]|[a-z0-9.\\-]+[.][a-z]{2,4}/)(?:[^\\s()<>]+|\\(([^\\s()<>]+"
            "|(\\([^\\s()<>]+\\)))*\\))+(?:\\(([^\\s()<>]+|(\\([^\\s()<>]+\\)))*\\)|\\}\\]|[^\\s`!()\\[\\]{};:'\".,<>?"
            "%1%2%3%4%5%6])))");
        for (ushort quote : {0x00AB, 0x00BB, 0x201C, 0x201D, 0x2018, 0x2019})
            pattern = pattern.arg(QChar(quote));
        return pattern;
    }();
    QRegExp web(KWeb, Qt::CaseSensitive);
    QRegExp email(QStringLiteral("\\b([a-z0-9.\\-+_]+@[a-z0-9.\\-]+[.][a-z]{1,5}[^\\s/`!()\\[\\]{};:'\".,<>?])"),
                  Qt::CaseInsensitive);
    QElapsedTimer timer;
    timer.start();
    int links = 0;
    qint64 size = 0;
    for (const QString& text : texts) {
        size += text.toHtmlEscaped().size();
        for (int at = 0; (at = web.indexIn(text, at)) != -1; at += qMax(1, web.matchedLength()))
            ++links;
        for (int at = 0; (at = email.indexIn(text, at)) != -1; at += qMax(1, email.matchedLength()))
            ++links;
    }
    const qint64 elapsed = timer.nsecsElapsed();
    *found = links + int(size % 2);
    return elapsed;
}

// The message model: each message inserted through the chat, then its row's HTML read as a view reads it.
qint64 model(const QStringList& texts, int* size)
{
    Orbic::Models::ChatModel chat;
    Models::Chat::MessageModel messages(&chat, nullptr, {}, true, nullptr);
    messages.setSmileys(
        Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr>(new Orbic::Models::SmileysPtr(nullptr)));
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QElapsedTimer timer;
    timer.start();
    qint64 total = 0;
    for (int i = 0; i < texts.size(); ++i) {
        chat.appendMessage(QStringLiteral("ann@halvor.example"), texts.at(i), i % 2, start.addMSecs(i));
        total += messages.index(i).data(Qt::DisplayRole).toString().size();
    }
    const qint64 elapsed = timer.nsecsElapsed();
    *size = int(total % 1000);
    return elapsed;
}

double median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    const QStringList texts = messages();
    QVector<qint64> bare;
    QVector<qint64> full;
    int sink = 0;
    // One warm-up of each: the smiley table and the expressions are made once for the whole program.
    baseline(texts, &sink);
    model(texts, &sink);
    for (int run = 0; run < runs; ++run) {
        bare.append(baseline(texts, &sink));
        full.append(model(texts, &sink));
    }
    const double bareMs = median(bare) / 1e6;
    const double fullMs = median(full) / 1e6;
    QTextStream(stdout) << QStringLiteral("%1 messages, median of %2 runs: message model %3 ms, escaping and link "
                                          "detection %4 ms, ratio %5\n")
                               .arg(KMessages)
                               .arg(runs)
                               .arg(fullMs, 0, 'f', 1)
                               .arg(bareMs, 0, 'f', 1)
                               .arg(fullMs / bareMs, 0, 'f', 2);
    return sink < 0 ? 1 : 0;
}
