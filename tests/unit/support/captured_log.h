// The lines one logging category writes while a CapturedLog lives, collected instead of
// going to standard error; messages of other categories go on to the handler before it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstring>
#include <string>

namespace kestova::testing {

class CapturedLog {
public:
    explicit CapturedLog(const char *category)
        : category_(category)
    {
        current() = this;
        previous_ = qInstallMessageHandler(&CapturedLog::handle);
    }
    ~CapturedLog()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    // Every line so far, each ended by a line break.
    const std::string &text() const { return text_; }
    void clear() { text_.clear(); }

private:
    // One capture at a time: the handler is a plain function.
    static CapturedLog *&current()
    {
        static CapturedLog *capture = nullptr;
        return capture;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        CapturedLog *capture = current();
        if (context.category != nullptr && std::strcmp(context.category, capture->category_) == 0)
            capture->text_ += message.toStdString() + '\n';
        else
            capture->previous_(type, context, message);
    }

    const char *category_;
    QtMessageHandler previous_ = nullptr;
    std::string text_;
};

} // namespace kestova::testing
