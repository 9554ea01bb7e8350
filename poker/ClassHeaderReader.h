#pragma once
// CClassHeaderReader: fills a box's rows from a C++ class declaration, for "Import...". Member
// variables become upper rows (name, type, multiplicity of an array, initial value), member
// functions lower rows (name, return type, parameters); each row takes its access from the section
// it stands in, "static" sets the static flag and a pure "= 0" the abstract flag. The base-class
// text becomes the property "baseClass". Comments, preprocessor lines, nested types, typedefs,
// using-declarations, friends and framework macros are passed over; inline function bodies are
// skipped.

#include "poker/AttributeContainer.h"
#include "poker/OperationContainer.h"
#include "poker/PropertyContainer.h"

#include <string>

namespace potflow {

class CClassHeaderReader {
public:
    // The rows and properties of the first class declared (with a body) in the text. False when the
    // text declares no class; the lists are then left empty.
    bool Read(const std::string& text);
    // Reads a header file; false when it cannot be opened or declares no class.
    bool ReadFile(const std::string& path);

    // What was read, for the box to take over.
    CAttributeContainer& GetAttributes() { return m_attributes; }
    COperationContainer& GetOperations() { return m_operations; }
    CPropertyContainer& GetProperties() { return m_properties; }
    // The declared class's name.
    const std::string& GetClassName() const { return m_className; }

private:
    void ReadMember(const std::string& declaration, int access);
    void ReadFunction(const std::string& declaration, int access);
    void ReadVariables(const std::string& declaration, int access);

    CAttributeContainer m_attributes;
    COperationContainer m_operations;
    CPropertyContainer m_properties;
    std::string m_className;
};

} // namespace potflow
