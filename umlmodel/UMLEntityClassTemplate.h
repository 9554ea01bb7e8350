#pragma once
// CUMLEntityClassTemplate: a class box with a template parameter, type word "uml_template". It is
// drawn as a class box with the parameter in a dotted box over its top-right corner.

#include "umlmodel/UMLEntityClass.h"

#include <memory>
#include <string>

namespace potflow {

class CUMLEntityClassTemplate : public CUMLEntityClass {
public:
    static constexpr unsigned kPropertyDialogTemplate = 332;

    CUMLEntityClassTemplate();
    ~CUMLEntityClassTemplate() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    const std::type_info& GetStateClass() const override { return typeid(CUMLEntityClassTemplate); }
    bool HasSameStateAs(const CDiagramEntity& other) const override;
    // The class box's copy; from another template box also its parameter.
    void CopyFrom(const CDiagramEntity& source) override;
    // A "uml_template" line: like a class line, with the parameter before the row counts.
    bool FromString(const std::string& line) override;
    std::string GetString() const override;
    // The class box on the web page, with the parameter in a dashed box over its top-right corner.
    std::string GetHTMLFragment() const override;
    void Draw(CDrawingSurface& dc, CRect rect) override;

    std::string GetParameterString() const { return m_parameter; }
    void SetParameterString(const std::string& parameter) { m_parameter = parameter; }

private:
    std::string m_parameter;
};

} // namespace potflow
