#pragma once

#include "app/ReportPrinter.h"
#include "support/Printout.h"

#include <vector>

/// While it lives, reports reach neither the preview window nor a printer, and are kept for the test to read.
///
///     PrintedReports printed;
///     ui::click("cmdImprimir");
///     EXPECT_THAT(printed.last().lines(), testing::Contains("Total 12 2.680,50"));
class PrintedReports : public ReportSeam {
public:
    struct Job : Printout {
        ReportPrinter::Destination destination;
        int copies;
    };

    /// Oldest first.
    const std::vector<Job>& all() const { return m_jobs; }
    /// Throws when nothing was printed.
    const Job& last() const { return m_jobs.at(m_jobs.size() - 1); }

private:
    void receive(const reports::Document& document, ReportPrinter::Destination destination, int copies) override {
        m_jobs.push_back({Printout(document), destination, copies});
    }

    std::vector<Job> m_jobs;
};
