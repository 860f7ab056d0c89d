#include "platform/data/Driver.h"

std::unique_ptr<Driver> openDriver(const Login&) {
    throw DatabaseError({{errors::kProviderFailure, "No hay un controlador para esta conexión.", "IM002", 0}});
}
