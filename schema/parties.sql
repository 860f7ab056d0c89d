-- Buyers, customers and suppliers, and the code tables of their addresses and tax data.

CREATE TABLE X_KS_COMPRADORES (
    codigo     nvarchar(15) NOT NULL PRIMARY KEY,  -- as wide as a lot's Comprador: the two are joined untrimmed
    nombre     nvarchar(100),
    cuit       nvarchar(50),
    idDeposito nvarchar(4),
    onca       nvarchar(30),
    unegocio   nvarchar(4)
);

-- The chart of accounts. Customers and suppliers are accounts of it.
CREATE TABLE MA_CUENTAS (
    CODIGO            nvarchar(15) NOT NULL PRIMARY KEY,  -- not padded: it begins with its parent's code
    CodigoOpcional    nvarchar(15),
    DV                int,
    DESCRIPCION       nvarchar(150),
    TITULO            bit DEFAULT 0,  -- a heading, which takes no entries
    AJUSTE            bit DEFAULT 0,
    INDICE            int,
    BLOQUEO           bit DEFAULT 0,
    LIBRO_IVA_COMPRAS bit DEFAULT 0,
    LIBRO_IVA_VENTAS  bit DEFAULT 0,
    BIENES            bit DEFAULT 0,
    DADA_DE_BAJA      bit DEFAULT 0,
    TIPOVISTA         nvarchar(2),    -- CL customer, PR supplier
    CAJAYBANCO        bit DEFAULT 0,
    MedioDePago       nvarchar(4)
);
CREATE INDEX IX_CUENTAS_CodigoOpcional ON MA_CUENTAS (CodigoOpcional);

CREATE TABLE MA_CUENTASADIC (
    CODIGO           nvarchar(15) NOT NULL PRIMARY KEY,
    CONTACTO         nvarchar(150),
    IDCOND_CPRA_VTA  nvarchar(4),
    IdLISTA          nvarchar(4),
    CLASE            nvarchar(4),
    IDMOTIVOVTA      nvarchar(4),
    IdMotivoCpra     nvarchar(4),
    CALLE            nvarchar(50),
    CPOSTAL          nvarchar(30),
    LOCALIDAD        nvarchar(150),
    PROVINCIA        nvarchar(4),
    PAIS             nvarchar(4),
    DOCUMENTO_TIPO   nvarchar(4),
    NUMERO_DOCUMENTO nvarchar(30),
    IVA              nvarchar(4),
    FCC_Sin_OC       bit DEFAULT 0,
    MAIL             nvarchar(150),
    FAX              nvarchar(150),
    ZONA             nvarchar(30)
);
CREATE INDEX IX_CUENTASADIC_Documento ON MA_CUENTASADIC (NUMERO_DOCUMENTO);

-- Provinces.
CREATE TABLE TA_ESTADOS (
    CODIGO      nvarchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION nvarchar(50)
);

-- Districts.
CREATE TABLE X_KS_PARTIDOSPCIAS (
    IDPARTIDO   nvarchar(4) NOT NULL PRIMARY KEY,
    NOMBRE      nvarchar(100),
    IDPROVINCIA nvarchar(4)
);

CREATE TABLE TA_CODIGOSPOSTALES (
    cp          nvarchar(30) NOT NULL,  -- several localities may share one
    Localidad   nvarchar(150),
    idProvincia nvarchar(4)
);
CREATE INDEX IX_CODIGOSPOSTALES_cp ON TA_CODIGOSPOSTALES (cp);

CREATE TABLE TA_CONDIVA (
    Codigo      nvarchar(4) NOT NULL PRIMARY KEY,
    Descripcion nvarchar(50)
);

CREATE TABLE TA_TIPODOCUMENTO (
    Codigo      nvarchar(4) NOT NULL PRIMARY KEY,
    Descripcion nvarchar(50)
);
GO

CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS
GO

-- An account is a supplier or a customer only once it has its additional data. Disabled ones are included.
CREATE VIEW VT_PROVEEDORES AS
SELECT c.CODIGO, c.CodigoOpcional, c.DESCRIPCION AS RAZON_SOCIAL, c.DADA_DE_BAJA AS Dada_De_Baja,
       a.NUMERO_DOCUMENTO, a.CONTACTO, a.PROVINCIA
FROM MA_CUENTAS c
INNER JOIN MA_CUENTASADIC a ON a.CODIGO = c.CODIGO
WHERE c.TIPOVISTA = 'PR'
GO

CREATE VIEW VT_CLIENTES AS
SELECT c.CODIGO, c.CodigoOpcional, c.DESCRIPCION AS RAZON_SOCIAL, c.DADA_DE_BAJA AS Dada_De_Baja,
       a.NUMERO_DOCUMENTO, a.CONTACTO, a.PROVINCIA
FROM MA_CUENTAS c
INNER JOIN MA_CUENTASADIC a ON a.CODIGO = c.CODIGO
WHERE c.TIPOVISTA = 'CL'
GO

-- The suite's own numbering, not the taxpayer register's.
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES
    ('   0', 'Ciudad Autónoma de Buenos Aires'),
    ('   1', 'Buenos Aires'),
    ('   2', 'Entre Ríos'),
    ('   3', 'Catamarca'),
    ('   4', 'Córdoba'),
    ('   5', 'Corrientes'),
    ('   6', 'Chaco'),
    ('   7', 'Chubut'),
    ('   8', 'Formosa'),
    ('   9', 'Jujuy'),
    ('  10', 'La Pampa'),
    ('  11', 'La Rioja'),
    ('  12', 'Mendoza'),
    ('  13', 'Misiones'),
    ('  14', 'Neuquén'),
    ('  15', 'Salta'),
    ('  16', 'Río Negro'),
    ('  17', 'San Juan'),
    ('  18', 'San Luis'),
    ('  19', 'Santiago del Estero'),
    ('  20', 'Santa Cruz'),
    ('  21', 'Santa Fe'),
    ('  22', 'Tucumán'),
    ('  23', 'Tierra del Fuego');

INSERT INTO TA_CONDIVA (Codigo, Descripcion) VALUES
    ('   1', 'Responsable Inscripto'),
    ('   2', 'Responsable No Inscripto'),
    ('   3', 'Consumidor Final'),
    ('   4', 'Exento'),
    ('   5', 'Monotributo');

-- The check digit is tested for the type that is described as "CUIT".
INSERT INTO TA_TIPODOCUMENTO (Codigo, Descripcion) VALUES
    ('   1', 'CUIT'),
    ('   3', 'DNI');

-- Account codes have eight digits: four of the parent and four of their own.
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES
    ('DIGITOS_CAPITULO', '1'),
    ('DIGITOS_SUBCAPITULO', '1'),
    ('DIGITOS_RUBRO', '2'),
    ('DIGITOS_SUBRUBRO', '4'),
    ('DIGITOS_CUENTA', '0'),
    ('DIGITOS_SUBCUENTA', '0'),
    ('TITULOPROVEEDORES', '2101'),
    ('TITULOCLIENTES', '1101');
