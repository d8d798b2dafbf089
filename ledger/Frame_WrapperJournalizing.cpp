/*
 * Builds the journalizing wrapper. A vertical splitter holds the tab pages on top and the journal
 * history below, and the journal and transaction browsers become tabs. InitializeWrapper runs
 * last.
 */
#include "ledger/Frame_WrapperJournalizing.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "ledger/Frame_DataBrowserJournal.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperJournalizing)

namespace {
// Creates a margin-free tab page that owns the given list.
QWidget* AddPage(QTabWidget* pages, const char* name, QWidget* list)
{
    auto* page = NewNamed<QWidget>(pages, name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    list->setParent(page);
    layout->addWidget(list);
    pages->addTab(page, QString());
    return page;
}
}  // namespace

TFrameWrapperJournalizing::TFrameWrapperJournalizing(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperJournalizing"), parent)
{
    // The history is created first: the lists show the history of their first row once they open.
    Splitter = NewNamed<QSplitter>(this, "Splitter");
    Splitter->setOrientation(Qt::Vertical);
    FrameDataBrowserJournalHistory = new TFrameDataBrowserJournalHistory(Splitter);
    // pageControl leaves the frame's layout and goes into the splitter's first slot, above the
    // history that the splitter already holds.
    FrameLayout()->removeWidget(pageControl);
    Splitter->insertWidget(0, pageControl);
    // A stretch ratio of 3 to 1 gives the tabs three quarters of any extra height.
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 1);
    // With stretch 1, the splitter takes the frame layout's spare space.
    FrameLayout()->addWidget(Splitter, 1);
    FrameDataBrowserJournal = new TFrameDataBrowserJournal;
    FrameDataBrowserJournalTransaction = new TFrameDataBrowserJournalTransaction;
    tsJournal = AddPage(pageControl, "tsJournal", FrameDataBrowserJournal);
    tsTransaction = AddPage(pageControl, "tsTransaction", FrameDataBrowserJournalTransaction);
    // This runs only after both pages are in pageControl.
    InitializeWrapper();
}
