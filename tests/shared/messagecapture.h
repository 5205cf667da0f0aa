#ifndef VEMO_TEST_MESSAGECAPTURE_H
#define VEMO_TEST_MESSAGECAPTURE_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace vemo {
namespace test {

// Records every line written to Qt's message handler with its level, and still passes it on to
// the handler that was installed before (Qt Test's, which prints it).
//
// Tests take() the lines they expect; a warning, critical or fatal line that no test took is
// unexpected, and the fixture's cleanup fails the test on it (see VEMO_VERIFY_NO_UNEXPECTED_MESSAGES).
class MessageCapture
{
public:
    struct Message
    {
        QtMsgType type;
        QString text;
        // The logging category, "vemo.i18n" for every line of the library.
        QByteArray category;
    };

    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    // The capture installed by the test main; every test program has exactly one.
    static MessageCapture &instance();

    QList<Message> messages() const;
    void clear();

    // Removes the first recorded line of this level that matches and returns true, or returns
    // false when there is none.
    bool take(QtMsgType type, const QRegularExpression &line);
    bool take(QtMsgType type, const QString &exactLine);
    // The number of recorded lines of this level that match, without removing them.
    int count(QtMsgType type, const QRegularExpression &line) const;

    // Warning, critical and fatal lines that were not taken.
    QList<Message> unexpected() const;
    QString describe(const QList<Message> &messages) const;

    // A line that starts with the full signature (as Q_FUNC_INFO gives it) of the library function
    // `function`, e.g. "DatePattern::formatFromPattern", followed by one blank and `rest`.
    static QRegularExpression signatureLine(const QString &function, const QString &rest);

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

    mutable QMutex m_mutex;
    QList<Message> m_messages;
    QtMessageHandler m_previous;
};

} // namespace test
} // namespace vemo

// Fails the current test when a warning or worse was logged and not taken; then forgets all lines.
#define VEMO_VERIFY_NO_UNEXPECTED_MESSAGES()                                                         \
    do {                                                                                           \
        vemo::test::MessageCapture &capture_ = vemo::test::MessageCapture::instance();             \
        const auto unexpected_ = capture_.unexpected();                                            \
        capture_.clear();                                                                          \
        QVERIFY2(unexpected_.isEmpty(),                                                            \
                 qPrintable(QStringLiteral("unexpected log lines:\n") + capture_.describe(unexpected_))); \
    } while (false)

// Takes one expected line, failing the test when it was not logged.
#define VEMO_TAKE_MESSAGE(type, line)                                                              \
    QVERIFY2(vemo::test::MessageCapture::instance().take((type), (line)),                         \
             qPrintable(QStringLiteral("expected log line not found; logged:\n")                   \
                        + vemo::test::MessageCapture::instance().describe(                         \
                              vemo::test::MessageCapture::instance().messages())))

#endif
