/*
 * Builds a fixed-size progress window, a label above a gauge running from 0 to 100, that stays on
 * top and ignores every close request. A file-level pointer records the newest such window, and
 * Current returns it.
 */
#include "ui/Form_Progress.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
TFormProgress* gCurrent = nullptr;
}

TFormProgress::TFormProgress(QWidget* parent) : TFormAncestor(QStringLiteral("FormProgress"), parent)
{
    // A dialog border without border icons, above every other window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(393, 66);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setFixedWidth(373);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgress);
    layout->addWidget(Gauge);
    InitializeForm();
    gCurrent = this;
}

TFormProgress::~TFormProgress()
{
    // Only the window built last clears the pointer, so destroying an older window leaves a newer
    // one current.
    if (gCurrent == this)
        gCurrent = nullptr;
}

TFormProgress* TFormProgress::Current()
{
    return gCurrent;
}

void TFormProgress::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
