/*
 * Records the messages logged through Qt while a capture object lives, and passes them on to the
 * handler that was there before. A test removes the messages it expects with take(), after which
 * unexpected() returns the warnings and worse that remain. The mutex guards the list, since
 * messages can arrive from any thread.
 */
#include "messagecapture.h"

#include <QtCore/QMutexLocker>

namespace vemo {
namespace test {

namespace {
// Qt's handler is a plain function without an object, so it finds the capture here; this is why
// only one may exist at a time.
MessageCapture *s_instance = nullptr;

QString levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("debug");
    case QtInfoMsg:
        return QStringLiteral("info");
    case QtWarningMsg:
        return QStringLiteral("warning");
    case QtCriticalMsg:
        return QStringLiteral("critical");
    case QtFatalMsg:
        return QStringLiteral("fatal");
    }
    return QStringLiteral("unknown");
}
} // namespace

MessageCapture::MessageCapture()
{
    Q_ASSERT(!s_instance);
    // Set before the handler is installed, so that the first message already finds its capture.
    s_instance = this;
    m_previous = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture()
{
    // Uninstalled before the pointer is cleared: handler() drops a message, without forwarding it,
    // when there is no instance.
    qInstallMessageHandler(m_previous);
    s_instance = nullptr;
}

MessageCapture &MessageCapture::instance()
{
    Q_ASSERT(s_instance);
    return *s_instance;
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    MessageCapture *self = s_instance;
    if (!self)
        return;
    {
        QMutexLocker lock(&self->m_mutex);
        // The category is copied, as the context's pointer need not outlive the call.
        self->m_messages.append(Message{type, text, QByteArray(context.category)});
    }
    // Called after the lock's block has ended, so the previous handler runs without the mutex
    // held.
    if (self->m_previous)
        self->m_previous(type, context, text);
}

QList<MessageCapture::Message> MessageCapture::messages() const
{
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

void MessageCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}

// Removes the first match only, so a message logged twice has to be taken twice. The expression
// may match any part of the text unless it is anchored.
bool MessageCapture::take(QtMsgType type, const QRegularExpression &line)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_messages.size(); ++i) {
        if (m_messages.at(i).type == type && line.match(m_messages.at(i).text).hasMatch()) {
            m_messages.removeAt(i);
            return true;
        }
    }
    return false;
}

bool MessageCapture::take(QtMsgType type, const QString &exactLine)
{
    // Escaping makes characters such as "(" and "." literal, and the anchors rule out a match on
    // part of a longer message.
    return take(type, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(exactLine)
                                         + QLatin1Char('$')));
}

int MessageCapture::count(QtMsgType type, const QRegularExpression &line) const
{
    QMutexLocker lock(&m_mutex);
    int matches = 0;
    for (const Message &message : m_messages) {
        if (message.type == type && line.match(message.text).hasMatch())
            ++matches;
    }
    return matches;
}

QList<MessageCapture::Message> MessageCapture::unexpected() const
{
    QMutexLocker lock(&m_mutex);
    QList<Message> result;
    for (const Message &message : m_messages) {
        if (message.type == QtWarningMsg || message.type == QtCriticalMsg || message.type == QtFatalMsg)
            result.append(message);
    }
    return result;
}

QString MessageCapture::describe(const QList<Message> &messages) const
{
    QString text;
    // Both values go into one arg() call, so a "%1" inside a message is not replaced in turn.
    for (const Message &message : messages)
        text += QStringLiteral("  [%1] %2\n").arg(levelName(message.type), message.text);
    return text;
}

// The function is named without its namespace, as in "DatePattern::formatFromPattern", and rest is
// the literal text after the signature and one space. The return type is optional, since
// constructors have none.
QRegularExpression MessageCapture::signatureLine(const QString &function, const QString &rest)
{
    // Q_FUNC_INFO gives e.g. "QString vemo::utility::i18n::DatePattern::formatFromPattern(const
    // QString&, const QDateTime&, const QLocale&)"; gcc and clang differ in blanks and in how they
    // spell the return type, so only the qualified name and the parameter list are matched.
    return QRegularExpression(QStringLiteral("^(.* )?vemo::utility::i18n::")
                              + QRegularExpression::escape(function)
                              + QStringLiteral("\\(.*\\)( const)? ")
                              + QRegularExpression::escape(rest) + QLatin1Char('$'));
}

} // namespace test
} // namespace vemo
