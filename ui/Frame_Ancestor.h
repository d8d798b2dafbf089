#pragma once

#include <QWidget>

#include "ui/AncestorBase.h"

class QFrame;
class QLabel;
#include <QVBoxLayout>

// The base of every frame shown in a page of the main window: a header with the title label whose
// text becomes the page caption, and the same managers, texts, rights and formats as a window.
//
// A frame class builds its components below the header (FrameLayout) and then calls
// InitializeFrame() once: texts applied, controls prepared and cleared, lookup buttons, formats.
class TFrameAncestor : public QWidget, public TAncestorBase
{
    Q_OBJECT
public:
    explicit TFrameAncestor(const QString& name, QWidget* parent = nullptr);

    void InitializeFrame();
    virtual void PrepareControls(QObject* root, bool clear);
    virtual void OpenLookup(QObject* control);

    const TNameValueList& FrameTexts() const { return fTexts; }
    // Focus on the next control by tab order when it can take it.
    static void FocusNext(QWidget* control);
    // Status panel 5 shows the control's Name (a grid's: its owner's).
    static void StatusName(QWidget* control);

    QFrame* pnlHeader;
    QLabel* lblTitle;

protected:
    QVBoxLayout* FrameLayout() const { return fLayout; }

private:
    QVBoxLayout* fLayout;
    bool fInitialized = false;
};
