#include "functor.h"

#include "logging.h"

namespace Utils {

Functor::Functor(const Function& function, QObject* parent)
    : QObject(parent)
    , m_function(function)
{
}

Functor::~Functor() = default;

void Functor::exec()
{
    if (m_function)
        m_function();
}

void Functor::connectAndExec(const Function& function, QObject* parent, QObject* sender, const char* signal)
{
    APP_CHECK(parent);
    // Without an owner the function object goes with its sender rather than living on to the end of the process.
    auto* functor = new Functor(function, parent ? parent : sender);
    CONNECT4(sender, signal, functor, SLOT(exec()));
    functor->exec();
}

} // namespace Utils
