#include "domain/UMLEntityContainer.h"

#include "domain/WebPageBuilder.h"

#include "domain/LinkIndex.h"
#include "domain/UMLEntity.h"
#include "domain/UMLLineSegment.h"

namespace potflow {

namespace {
// A hundred steps of a drawing of ordinary size; a very large drawing keeps fewer (but at least
// ten), so that its steps do not hold more than about half a million copies of entities.
constexpr int kDomainUndoDepth = 100;
constexpr long long kDomainUndoEntityBudget = 500000;
}

CUMLEntityContainer::CUMLEntityContainer() : m_placeholder(std::make_unique<CUMLEntityDummy>())
{
    m_placeholder->SetRect(0, 0, 0, 0);
    SetUndoDepth(kDomainUndoDepth);
    SetUndoEntityBudget(kDomainUndoEntityBudget);
}

CUMLEntityContainer::~CUMLEntityContainer()
{
    // The entities go while this is still a domain container, so that nothing an entity does on
    // its way out meets half a container.
    CDiagramEntityContainer::RemoveAll();
    CDiagramEntityContainer::ClearUndo();
    SetModified(false);
}

std::string CUMLEntityContainer::GetString() const
{
    const CSize paper = GetVirtualSize();
    return Format("paper:%i,%i,%i;", paper.cx, paper.cy, m_thirdPaperValue);
}

bool CUMLEntityContainer::FromString(const std::string& line)
{
    CStringArray parts = Tokenize(line, ':');
    if (parts.size() != 2) return false;
    if (Trim(parts[0]) != "paper") return false;
    std::string body = Trim(parts[1]);
    if (!body.empty()) body.pop_back(); // the ";"
    CStringArray values = Tokenize(body, ',');
    if (values.size() != 3) return false;
    SetVirtualSize(CSize(ParseInt(values[0]), ParseInt(values[1])));
    m_thirdPaperValue = ParseInt(values[2]);
    return true;
}

void CUMLEntityContainer::Export(CStringArray& lines, unsigned format) const
{
    if (format == EXPORT_HTML) ExportWebPage(lines);
}

void CUMLEntityContainer::ExportWebPage(CStringArray& lines) const { BuildWebPage(*this, lines); }

CDiagramEntity* CUMLEntityContainer::GetAt(int index) const
{
    CDiagramEntity* entity = CDiagramEntityContainer::GetAt(index);
    if (!entity || m_package == kAllPackages) return entity;
    // Asked for every position by every walk over the list: the level is compared, not copied.
    const auto* domainEntity = dynamic_cast<const CUMLEntity*>(entity);
    const bool onLevel = domainEntity ? domainEntity->GetPackage() == m_package : m_package.empty();
    return onLevel ? entity : m_placeholder.get();
}

void CUMLEntityContainer::WriteDocument(COutputArchive& archive)
{
    const std::string shown = m_package;
    m_package = kAllPackages;
    archive.WriteString(GetString() + "\r\n");
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) archive.WriteString(entity->GetString() + "\r\n");
    m_package = shown;
    SetModified(false);
}

CUMLEntity* CUMLEntityContainer::FindEntityByName(const std::string& name) const
{
    for (int i = 0; CDiagramEntity* entity = GetAt(i); ++i) {
        if (IsPlaceholder(entity)) continue;
        if (entity->GetName() == name) return dynamic_cast<CUMLEntity*>(entity);
    }
    return nullptr;
}

std::string CUMLEntityContainer::GetCodeGenerationText(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_codeGenerationTexts.size())) return "";
    return m_codeGenerationTexts[static_cast<std::size_t>(index)];
}

void CUMLEntityContainer::SetCodeGenerationText(int index, const std::string& text)
{
    if (index < 0 || index >= static_cast<int>(m_codeGenerationTexts.size())) return;
    m_codeGenerationTexts[static_cast<std::size_t>(index)] = text;
}

} // namespace potflow
