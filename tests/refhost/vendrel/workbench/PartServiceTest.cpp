// The part service's listeners: each told once in order, a throwing one reported, a dropped one
// forgotten.
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/workbench/CPartService.h"
#include "vendrel/workbench/IPartListener.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class CLoggingListener : public rcp::Interface::IPartListener {
public:
    CLoggingListener(std::vector<std::string>& log, std::string name, bool throws = false)
        : m_log(log), m_name(std::move(name)), m_throws(throws) {}
    void partOpened(rcp::Interface::IWorkbenchPart*) override { Hear("opened"); }
    void partActivated(rcp::Interface::IWorkbenchPart*) override { Hear("activated"); }
    void partDeactivated(rcp::Interface::IWorkbenchPart*) override { Hear("deactivated"); }
    void partClosed(rcp::Interface::IWorkbenchPart*) override { Hear("closed"); }

private:
    void Hear(const char* what) {
        m_log.push_back(m_name + " " + what);
        if (m_throws) {
            throw std::runtime_error("listener broke");
        }
    }
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_throws;
};

TEST(PartServiceTest, ListenersAreToldOnceInOrderAndAThrowingOneIsReported) {
    rcp::swt::refhost::ClearRecords();
    std::vector<std::string> log;
    refhost::workbench::CPartService service;
    auto first = std::make_shared<CLoggingListener>(log, "first", true);
    auto second = std::make_shared<CLoggingListener>(log, "second");
    auto gone = std::make_shared<CLoggingListener>(log, "gone");
    service.addPartListener(nullptr);
    service.addPartListener(first);
    service.addPartListener(second);
    service.addPartListener(first); // already there
    service.addPartListener(gone);
    gone.reset(); // held weakly: forgotten

    service.FirePartOpened(nullptr);
    service.FirePartClosed(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first opened", "second opened", "first closed",
                                             "second closed"}));
    const auto& boxes = rcp::swt::refhost::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GE(boxes[0].text.Find(L"listener broke"), 0);
    rcp::swt::refhost::ClearRecords();
}

} // namespace
