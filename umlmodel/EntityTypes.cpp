#include "umlmodel/EntityTypes.h"

#include "domain/EntityFactory.h"
#include "domain/UMLLineSegment.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "poker/UMLLinkPropertyDialog.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

namespace potflow {

namespace {

template <class Entity>
std::unique_ptr<CUMLEntity> Make()
{
    return std::make_unique<Entity>();
}

} // namespace

void InstallEntityTypes()
{
    CUMLLinkPropertyDialog::InstallOnSegments();
    // Each class accepts only its own type word, so the order only decides how many classes a
    // line passes before its own (each of them takes a unique name). It is kept as the files have
    // always been read.
    SetEntityTypes({
        {"uml_class", &Make<CUMLEntityClass>},
        {"uml_element", &Make<CUMLEntityElement>},
        {"uml_line", &Make<CUMLLineSegment>},
        {"uml_note", &Make<CUMLEntityNote>},
        {"uml_image", &Make<CUMLEntityImage>},
        {"uml_player", &Make<CUMLEntityPlayer>},
        {"uml_package", &Make<CUMLEntityPackage>},
        {"uml_label", &Make<CUMLEntityLabel>},
        {"uml_interface", &Make<CUMLEntityInterface>},
        {"uml_template", &Make<CUMLEntityClassTemplate>},
    });
}

} // namespace potflow
