#pragma once

#include <QObject>

#include <functional>

namespace Utils {

// Runs a stored function object each time its slot exec() is called, so that any signal can be connected to a
// lambda by its signature string. Owned by its Qt parent; the captures live as long as the Functor.
class Functor : public QObject
{
    Q_OBJECT

public:
    using Function = std::function<void()>;

    Functor(const Function& function, QObject* parent);
    ~Functor() override;

    // Creates a Functor owned by `parent`, connects `signal` (a SIGNAL() signature) of `sender` to it and runs the
    // function once at once, so that whatever it keeps in step is right from the start. A null parent and a
    // connection that cannot be made are logged; the function still runs.
    static void connectAndExec(const Function& function, QObject* parent, QObject* sender, const char* signal);

public slots:
    void exec();

private:
    Function m_function;
};

} // namespace Utils
