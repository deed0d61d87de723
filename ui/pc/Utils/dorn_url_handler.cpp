#include "dorn_url_handler.h"

namespace Utils {

DornUrlHandler::DornUrlHandler(const QString& argument)
    : QObject(nullptr)
    , m_Argument(argument)
{
}

void DornUrlHandler::initialize(Orbic::Sessions::SessionManagerBase* sessionManager)
{
    if (!sessionManager)
        return;
}

} // namespace Utils
