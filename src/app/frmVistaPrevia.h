#pragma once

#include "platform/forms/Form.h"
#include "platform/reports/Document.h"

class QLabel;

namespace reports {
class PageView;
}

/// Shows a report on the screen, from where it can be printed.
class frmVistaPrevia : public Form {
public:
    frmVistaPrevia(reports::Document document, int copies);

protected:
    void Form_Load() override;

private:
    void turnPage(int by);
    void showPageNumber();

    reports::Document m_document;
    reports::PageView* m_pages;
    QLabel* m_pageNumber;
};

/// `reports::print`, telling the operator where the PDF is when there is no printer.
void printAndTell(const reports::Document& document, int copies, QWidget* askOver = nullptr);
