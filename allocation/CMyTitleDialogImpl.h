// The modal window with a banner across its top that both apportioning dialogs are built on.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/ApplicationWindow.h"
#include "vendrel/swt/WinApi.h"

#include <memory>

class CImageTitle;

// Keeps the banner's settings and hands them on once the banner exists; the concrete dialog
// fills the area below the banner in createDialogArea.
class CMyTitleDialogImpl : public rcp::application::ApplicationWindow {
public:
    explicit CMyTitleDialogImpl(rcp::swt::widgets::Shell* parentShell);
    ~CMyTitleDialogImpl() override;

    virtual void SetTitle(const CString& title);
    virtual void SetSubTitle(const CString& subTitle);
    virtual void SetTitleMultiLine(bool multiLine);
    virtual void SetSubTitleMultiLine(bool multiLine);
    virtual void SetTitleColor(COLORREF colour);
    virtual void SetSubTitleColor(COLORREF colour);
    virtual void SetTitleIcon(HICON icon);
    virtual void SetBackgroundColor(COLORREF colour);
    // SWT::TOP, SWT::CENTER or SWT::BOTTOM; anything else centres.
    virtual void SetIconAlign(int align);

    // The banner, once the contents exist; null before.
    CImageTitle* GetImageTitle() const { return m_imageTitle.get(); }

protected:
    virtual void createDialogArea(rcp::swt::widgets::Composite* parent) = 0;
    // Only the height counts: the banner fills the width.
    virtual rcp::swt::Rectangle GetTitleBounds();

    rcp::swt::widgets::Control* createContents(rcp::swt::widgets::Composite* parent) override;
    rcp::swt::Point getInitialSize() override;

private:
    void UpdateImageTitle();

    CString m_title;
    CString m_subTitle;
    HICON m_icon;
    COLORREF m_background;
    bool m_titleMultiLine = false;
    bool m_subTitleMultiLine = false;
    COLORREF m_titleColor = 0;
    COLORREF m_subTitleColor = 0;
    int m_iconAlign;
    // Destroyed before the shell the base owns.
    std::unique_ptr<CImageTitle> m_imageTitle;
    std::unique_ptr<rcp::swt::widgets::Composite> m_dialogArea;
};
