/*
 * Defines the converter objects that numeric properties share; constinit stops the build if one
 * ever needed run-time initialisation, which static registrations could otherwise run ahead of.
 */
#include "engine/object/properties/scalars/unit_converter.h"

constinit const CIdentityFloatConverter g_IdentityFloatConverter;
constinit const CIdentityIntConverter g_IdentityIntConverter;
constinit const CIdentityInt64Converter g_IdentityInt64Converter;
constinit const CScaleConverter g_DegreesConverter(57.2957763671875f);
constinit const CScaleConverter g_PercentConverter(100.0f);
constinit const COffsetConverter g_OneBasedConverter(1);
