/*
 * Hosts a drop-down of settings owners above two tabs, holding the general and the per-workplace
 * settings browsers. Choosing an owner clicks both browsers' search buttons, so both lists search
 * again. Of lets a widget inside the page find it by walking up its parents.
 */
#include "admin/Frame_WrapperSystemConfiguration.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/Frame_DataBrowserSystemConfigurationGeneral.h"
#include "admin/Frame_DataBrowserSystemConfigurationWorkplace.h"
#include "admin/InterfaceConfiguration.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperSystemConfiguration)

TFrameWrapperSystemConfiguration::TFrameWrapperSystemConfiguration(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperSystemConfiguration"), parent)
{
    Panel1 = NewNamed<QFrame>(this, "Panel1");
    lblObjectId = NewNamed<QLabel>(Panel1, "lblObjectId");
    cbObjectId = NewNamed<TPickEdit>(Panel1, "cbObjectId");
    cbObjectId->SetDropDownList(true);
    cbObjectId->setMinimumWidth(320);
    auto* row = new QHBoxLayout(Panel1);
    row->addWidget(lblObjectId);
    row->addWidget(cbObjectId);
    row->addStretch();
    // Inserted at the tab control's index, so the owner row sits directly above the tabs.
    FrameLayout()->insertWidget(FrameLayout()->indexOf(pageControl), Panel1);

    tsGeneral = NewNamed<QWidget>(pageControl, "tsGeneral");
    FrameDataBrowserSystemConfigurationGeneral = new TFrameDataBrowserSystemConfigurationGeneral(tsGeneral);
    (new QVBoxLayout(tsGeneral))->addWidget(FrameDataBrowserSystemConfigurationGeneral);
    tsWorkplace = NewNamed<QWidget>(pageControl, "tsWorkplace");
    FrameDataBrowserSystemConfigurationWorkplace = new TFrameDataBrowserSystemConfigurationWorkplace(tsWorkplace);
    (new QVBoxLayout(tsWorkplace))->addWidget(FrameDataBrowserSystemConfigurationWorkplace);
    pageControl->addTab(tsGeneral, QString());
    pageControl->addTab(tsWorkplace, QString());

    InitializeWrapper();
    pageControl->setTabText(0, fTexts.Value(QStringLiteral("tsGeneral")));
    pageControl->setTabText(1, fTexts.Value(QStringLiteral("tsWorkplace")));
    // Runs before the connect below, and RefreshObjectIds also blocks signals, so neither this
    // fill nor a later refresh starts a search.
    RefreshObjectIds();
    connect(cbObjectId, &QComboBox::currentTextChanged, this, [this] {
        FrameDataBrowserSystemConfigurationGeneral->bSearchDefault->click();
        FrameDataBrowserSystemConfigurationWorkplace->bSearchDefault->click();
    });
}

TFrameWrapperSystemConfiguration* TFrameWrapperSystemConfiguration::Of(const QWidget* widget)
{
    // The walk starts at the parent, so a page passed in itself is not returned; the nearest
    // enclosing page wins.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* page = qobject_cast<TFrameWrapperSystemConfiguration*>(w))
            return page;
    return nullptr;
}

QString TFrameWrapperSystemConfiguration::ObjectId() const
{
    return cbObjectId->currentText().trimmed();
}

void TFrameWrapperSystemConfiguration::RefreshObjectIds()
{
    auto owners = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())->GetObjectIds();
    // With no owners list, the combo keeps its current items and choice.
    if (!owners)
        return;
    const QString chosen = ObjectId();
    const QSignalBlocker quiet(cbObjectId);
    cbObjectId->clear();
    cbObjectId->addItems(*owners);
    // findText gives -1 when the old owner is gone, which leaves no current item, so ObjectId then
    // returns "".
    cbObjectId->setCurrentIndex(cbObjectId->findText(chosen));
}
