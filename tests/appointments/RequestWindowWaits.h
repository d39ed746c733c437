#pragma once
// Acting on the request window while the code that opened it waits in its exec().

#include "appointments/VEL_EventRequestForm.h"
#include "tests/support/GuiWaits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace kestova::test {

// The window is closed after the action whatever the action found, and a window that
// never shows ends the polling in time, so no test hangs on it; the polling ends with
// its owner, so it never reaches into a later test.
class OnRequestWindow {
public:
    using Form = appointments::TVELEventRequestFM;
    explicit OnRequestWindow(std::function<void(Form&)> action) {
        state_->action = std::move(action);
        state_->elapsed.start();
        poll(state_);
    }
    ~OnRequestWindow() { state_->done = true; }
    OnRequestWindow(const OnRequestWindow&) = delete;
    OnRequestWindow& operator=(const OnRequestWindow&) = delete;
    bool shown() const { return state_->acted; }

private:
    struct State {
        std::function<void(Form&)> action;
        QElapsedTimer elapsed;
        bool acted = false;
        bool done = false;
    };

    static void poll(std::shared_ptr<State> state) {
        QTimer::singleShot(PollInterval, [state] {
            if (state->done || state->elapsed.hasExpired(EventTimeout)) {
                return;
            }
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            if (!form) {
                poll(state);
                return;
            }
            state->done = state->acted = true;
            state->action(*form);
            if (form->isVisible()) {
                form->Editing = false; // nothing left to post keeps it open
                form->reject();
            }
        });
    }

    static constexpr int PollInterval = 10; // ms
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace kestova::test
