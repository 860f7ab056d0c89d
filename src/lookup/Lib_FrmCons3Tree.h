#pragma once

#include "lookup/Lookup.h"
#include "platform/forms/Form.h"

class CodeTree;
class QLineEdit;

/// The modal lookup for codes that nest by prefix: article families, positions, accounts. One form serves one lookup.
class Lib_FrmCons3Tree : public Form {
public:
    /// `request.Sql` is a finished statement whose first columns are a code and its description. Only IDFAMILIA,
    /// IDPOSICION and CODIGO can be returned.
    explicit Lib_FrmCons3Tree(LookupRequest request);

    /// Empty unless the operator accepted.
    const LookupResult& result() const { return m_result; }

protected:
    void Form_Load() override;
    bool Form_KeyDown(const QKeyEvent& key) override;

private:
    void build();
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();
    void narrow();
    void accept();

    LookupRequest m_request;
    LookupResult m_result;
    QLineEdit* m_search;
    CodeTree* m_tree;
};
