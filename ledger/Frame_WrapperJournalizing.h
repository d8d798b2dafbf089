#pragma once

#include "ui/Frame_Wrapper.h"

class QSplitter;
class TFrameDataBrowserJournal;
class TFrameDataBrowserJournalHistory;
class TFrameDataBrowserJournalTransaction;

// The journalizing page: the unposted and the posted journals in tabs, and below them the
// history of the journal under the cursor.
class TFrameWrapperJournalizing : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperJournalizing(QWidget* parent = nullptr);

    QWidget* tsJournal;
    QWidget* tsTransaction;
    QSplitter* Splitter;
    TFrameDataBrowserJournal* FrameDataBrowserJournal;
    TFrameDataBrowserJournalTransaction* FrameDataBrowserJournalTransaction;
    TFrameDataBrowserJournalHistory* FrameDataBrowserJournalHistory;
};
