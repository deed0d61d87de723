/*
 * The configuration base class and its text-to-transfer mapping: exact, case-sensitive matches
 * only, and any other text, including empty, gives NoCT.
 */
#include "libqml/config_xml.h"

namespace QML {

ConfigXML::ConfigXML(QObject* parent)
    : QObject(parent)
{
}

ConfigXML::~ConfigXML() = default;

ConfigXML::CallTransferType ConfigXML::callTransferTypeFromText(const QString& text)
{
    if (text == QLatin1String("talk-first"))
        return TalkFirstCT;
    if (text == QLatin1String("blind"))
        return BlindCT;
    if (text == QLatin1String("full"))
        return FullCT;
    return NoCT;
}

} // namespace QML
