// Resumes from suspend as logind announces them: org.freedesktop.login1.Manager's
// PrepareForSleep(false) on the system bus, sent by the owner of org.freedesktop.login1
// once the machine is back. Where there is no system bus (a container, a session
// without logind) it never reports one, and the minute's check of the clock still finds
// the resume, a little later.
#pragma once

#include "reminders/clock_watch.h"

namespace kestova {

class SleepWatch final : public ResumeSource {
    Q_OBJECT
public:
    using ResumeSource::ResumeSource;

    // Connects to the system bus and listens; later calls do nothing.
    void listen() override;

    // Whether the system bus was reached and the signal is listened for.
    bool listening() const { return listening_; }

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    bool asked_ = false;
    bool listening_ = false;
};

} // namespace kestova
