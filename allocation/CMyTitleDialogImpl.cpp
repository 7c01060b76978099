// The modal window with a banner across its top that both apportioning dialogs are built on.
#include "CMyTitleDialogImpl.h"

#include "CImageTitle.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/layout/GridLayout.h"
#include "vendrel/swt/widgets/Composite.h"

using namespace rcp::swt;

namespace {

// Stores the banner's settings in members, so they can be set before or after the window is built.
// The setters record a value and call UpdateImageTitle, which does nothing until createContents
// has made the banner and from then on hands over the whole set. createContents puts the banner
// above the dialog area, lets the derived class fill that area and then does the first full
// update.
constexpr wchar_t kDefaultTitle[] = L"主标题。";
constexpr wchar_t kDefaultSubTitle[] = L"副标题。";
constexpr wchar_t kCrLf[] = L"\r\n";
constexpr int kBannerFontHeight = -12;
constexpr Rectangle kTitleBounds{0, 0, 500, 50};
constexpr Point kInitialSize{600, 400};

int ToImageTitleAlign(int align) {
    switch (align) {
    case SWT::TOP:
        return widgets::ImageTitle::ALIGN_TOP;
    case SWT::BOTTOM:
        return widgets::ImageTitle::ALIGN_BOTTOM;
    default:
        return widgets::ImageTitle::ALIGN_CENTER;
    }
}

// Only CR LF counts as a line break; a lone LF does not make a text multi-line.
bool HasLineBreak(const CString& text) {
    return text.Find(kCrLf) >= 0;
}

} // namespace

CMyTitleDialogImpl::CMyTitleDialogImpl(widgets::Shell* parentShell)
    : ApplicationWindow(parentShell), m_title(kDefaultTitle), m_subTitle(kDefaultSubTitle),
      m_icon(LoadSystemIcon(IDI_INFORMATION)), m_background(GetSysColor(COLOR_WINDOW)),
      m_iconAlign(widgets::ImageTitle::ALIGN_CENTER) {
    setShellStyle(SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
}

CMyTitleDialogImpl::~CMyTitleDialogImpl() = default;

void CMyTitleDialogImpl::SetTitle(const CString& title) {
    m_title = title;
    UpdateImageTitle();
}

void CMyTitleDialogImpl::SetSubTitle(const CString& subTitle) {
    m_subTitle = subTitle;
    UpdateImageTitle();
}

void CMyTitleDialogImpl::SetTitleMultiLine(bool multiLine) {
    m_titleMultiLine = multiLine;
    UpdateImageTitle();
}

void CMyTitleDialogImpl::SetSubTitleMultiLine(bool multiLine) {
    m_subTitleMultiLine = multiLine;
    UpdateImageTitle();
}

void CMyTitleDialogImpl::SetTitleColor(COLORREF colour) {
    m_titleColor = colour;
    UpdateImageTitle();
}

void CMyTitleDialogImpl::SetSubTitleColor(COLORREF colour) {
    m_subTitleColor = colour;
    UpdateImageTitle();
}

// The handle is stored and passed on but not destroyed by this class, so releasing it stays with
// the caller.
void CMyTitleDialogImpl::SetTitleIcon(HICON icon) {
    m_icon = icon;
    UpdateImageTitle();
}

void CMyTitleDialogImpl::SetBackgroundColor(COLORREF colour) {
    m_background = colour;
    UpdateImageTitle();
}

// m_iconAlign holds the banner's own constant, not the SWT one, so the value is converted on the
// way in.
void CMyTitleDialogImpl::SetIconAlign(int align) {
    m_iconAlign = ToImageTitleAlign(align);
    UpdateImageTitle();
}

Rectangle CMyTitleDialogImpl::GetTitleBounds() {
    return kTitleBounds;
}

widgets::Control* CMyTitleDialogImpl::createContents(widgets::Composite* parent) {
    parent->setLayout(std::make_unique<layout::GridLayout>(1));
    m_imageTitle = std::make_unique<CImageTitle>(parent, SWT::NONE);
    m_imageTitle->createWidget();
    // The banner takes spare width but no spare height; that goes to the dialog area below, which
    // takes both.
    layout::GridData bannerData(layout::GridData::FILL, layout::GridData::FILL, true, false);
    bannerData.heightHint = GetTitleBounds().height;
    m_imageTitle->setLayoutData(bannerData);

    m_dialogArea = std::make_unique<widgets::Composite>(parent, SWT::NONE);
    m_dialogArea->createWidget();
    m_dialogArea->setLayoutData(
        layout::GridData(layout::GridData::FILL, layout::GridData::FILL, true, true));
    // The banner exists by now, so a derived class may use GetImageTitle or the setters while it
    // fills the area.
    createDialogArea(m_dialogArea.get());

    // The font sizes are not among the stored settings, so UpdateImageTitle does not pass them on.
    // Set after createDialogArea, they replace sizes given to the banner there.
    m_imageTitle->setTitleFontSize(kBannerFontHeight);
    m_imageTitle->setSubTitleFontSize(kBannerFontHeight);
    UpdateImageTitle();
    return m_dialogArea.get();
}

Point CMyTitleDialogImpl::getInitialSize() {
    return kInitialSize;
}

void CMyTitleDialogImpl::UpdateImageTitle() {
    if (!m_imageTitle) {
        return;
    }
    // The flags go in before the texts, because CImageTitle::setSubTitle converts line breaks only
    // when the subtitle is already multi-line. A text with CR LF turns multi-line by itself, even
    // if the stored flag is false.
    m_imageTitle->setTitleMultiLine(m_titleMultiLine || HasLineBreak(m_title));
    m_imageTitle->setSubTitleMultiLine(m_subTitleMultiLine || HasLineBreak(m_subTitle));
    m_imageTitle->setTitle(m_title);
    m_imageTitle->setSubTitle(m_subTitle);
    m_imageTitle->setIcon(m_icon);
    m_imageTitle->setBackground(m_background);
    m_imageTitle->setTitleColor(m_titleColor);
    m_imageTitle->setSubTitleColor(m_subTitleColor);
    m_imageTitle->setIconAlign(m_iconAlign);
    m_imageTitle->redraw();
}
