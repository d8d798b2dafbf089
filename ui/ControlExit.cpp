/*
 * Attaches a focus-out event filter to a control; the filter runs the step through
 * TAncestorBase::Attempt, so the step's error is shown rather than thrown.
 */
#include "ui/ControlExit.h"

#include <QEvent>
#include <QWidget>

#include "ui/AncestorBase.h"

namespace {
// Owned by the control it watches, so it goes with it.
class TExitFilter : public QObject
{
public:
    TExitFilter(QWidget* control, std::function<void()> step) : QObject(control), fStep(std::move(step))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            TAncestorBase::Attempt(fStep);
        // Returning false lets the control still handle its own focus-out.
        return false;
    }

private:
    std::function<void()> fStep;
};
}  // namespace

void OnExit(QWidget* control, std::function<void()> step)
{
    new TExitFilter(control, std::move(step));
}
