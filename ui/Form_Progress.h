#pragma once

#include "ui/Form_Ancestor.h"

class QLabel;
class QProgressBar;

// The one progress window of a long job on the main thread; the user cannot close it, the
// progress routines of THelper free it.
class TFormProgress : public TFormAncestor
{
    Q_OBJECT
public:
    explicit TFormProgress(QWidget* parent = nullptr);
    ~TFormProgress() override;

    // The progress window open now, or nullptr.
    static TFormProgress* Current();

    QLabel* lblProgress;
    QProgressBar* Gauge;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}
};
